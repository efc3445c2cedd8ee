// QuitPosting: the quit event posted from outside the game's thread, and the video stopped so
// that no such post lands while it goes. Linux and Windows share it; the web has no outside
// request to end.
#include "platform/QuitPosting.h"

#include <SDL.h>

#include <cstring>
#include <thread>

#include "platform/Platform.h"

namespace platform {

std::timed_mutex& quitPostingLock() {
    // Never destroyed: the posting thread may still wait on it while the process exits.
    static std::timed_mutex& lock = *new std::timed_mutex;
    return lock;
}

bool& queueStoppedByGame() {
    static bool stopped = false;
    return stopped;
}

bool postQuit(std::chrono::steady_clock::time_point deadline) {
    SDL_Event quit;
    std::memset(&quit, 0, sizeof quit);
    quit.type = SDL_QUIT;
    std::timed_mutex& lock = quitPostingLock();
    for (;;) {
        if (!lock.try_lock_until(deadline)) return false;
        {
            const std::lock_guard<std::timed_mutex> held(lock, std::adopt_lock);
            // Stopped by the game, which is ending: the grace bounds that end.
            if (queueStoppedByGame()) return true;
            if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
            if (SDL_PushEvent(&quit) == 0) return true;
        }
        // The queue is full: the game is reading it, so a place comes free soon.
        const auto retry = std::chrono::steady_clock::now() + std::chrono::milliseconds(10);
        if (retry >= deadline) return false;
        std::this_thread::sleep_until(retry);
    }
}

void stopVideo() {
    const std::lock_guard<std::timed_mutex> held(quitPostingLock());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    queueStoppedByGame() = true;
}

}  // namespace platform
