// QuitPosting: the lock between the quit-posting thread and the game.
#include "platform/QuitPosting.h"

namespace platform {

std::timed_mutex& quitPostingLock() {
    // Never destroyed: the signal thread may still wait on it while the process exits.
    static std::timed_mutex& lock = *new std::timed_mutex;
    return lock;
}

bool& queueStoppedByGame() {
    static bool stopped = false;
    return stopped;
}

void quitSubSystem(Uint32 flags) {
    const std::lock_guard<std::timed_mutex> held(quitPostingLock());
    SDL_QuitSubSystem(flags);
    if (flags & SDL_INIT_VIDEO) queueStoppedByGame() = true;
}

}  // namespace platform
