// QuitPosting: the lock between the thread that turns SIGINT and SIGTERM into the quit event and
// the game, which stops SDL's event queue under it (platform::stopVideo).
#pragma once

#include <mutex>

namespace platform {

// Held while a quit event is posted from outside the game's thread, while the game stops its
// video, and by the process entry for good once the program's SDL_main has returned: SDL
// destroys its queue's lock when video stops, so an event pushed meanwhile would wait on a
// destroyed lock for ever.
std::timed_mutex& quitPostingLock();

// True once the game has stopped its video, and with it the event queue: a quit asked for after
// that is the game's own end, already under way. Read and written under quitPostingLock.
bool& queueStoppedByGame();

}  // namespace platform
