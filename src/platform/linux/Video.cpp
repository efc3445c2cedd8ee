// Video: the stop of SDL's video under the quit-posting lock, and the drivers that show no window.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/Platform.h"
#include "platform/linux/QuitPosting.h"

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

void stopVideo() {
    const std::lock_guard<std::timed_mutex> held(quitPostingLock());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    queueStoppedByGame() = true;
}

// SDL 1.2.15 falls back to text in the terminal (caca, aalib), SDL 2 under sdl12-compat to
// drawing off screen, for want of a display: a dead DISPLAY, a wrong XAUTHORITY, Wayland without
// X. One the user chose with SDL_VIDEODRIVER is theirs.
const char* windowlessVideoDriver(char (&name)[32]) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0') return nullptr;
    if (SDL_VideoDriverName(name, sizeof name) == nullptr) return nullptr;
    for (const char* windowless : {"caca", "aalib", "offscreen"})
        if (std::strcmp(name, windowless) == 0) return name;
    return nullptr;
}

bool waylandSession() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return display != nullptr && *display != '\0';
}

}  // namespace platform
