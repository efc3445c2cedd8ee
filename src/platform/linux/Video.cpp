// Video: the drivers that show no window, and the Wayland session.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/Platform.h"

namespace platform {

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
