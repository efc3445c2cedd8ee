// QuitPosting: the lock between whatever turns an outside request to end (a signal on Linux, a
// console's Ctrl-C on Windows) into the quit event and the game, which stops SDL's event queue
// under it (platform::stopVideo), and the posting itself.
#pragma once

#include <chrono>
#include <mutex>

namespace platform {

// How long a quit may take before the process is ended as the request would have ended it: the
// game has stopped answering, or no queue is up that it will read.
constexpr auto kQuitGrace = std::chrono::seconds(2);

// Held while a quit event is posted from outside the game's thread, while the game stops its
// video, and by the process entry for good once the program's SDL_main has returned: SDL
// destroys its queue's lock when video stops, so an event pushed meanwhile would wait on a
// destroyed lock for ever.
std::timed_mutex& quitPostingLock();

// True once the game has stopped its video, and with it the event queue: a quit asked for after
// that is the game's own end, already under way. Read and written under quitPostingLock.
bool& queueStoppedByGame();

// Posts the quit event from a thread other than the game's; false when it cannot be posted
// before `deadline` because no queue is up that the game will read.
bool postQuit(std::chrono::steady_clock::time_point deadline);

}  // namespace platform
