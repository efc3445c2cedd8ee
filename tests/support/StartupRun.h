// StartupRun: a program's SDL_main run to its end inside a death test's child.
#pragma once

#include <string>

namespace ttt_test {

struct StartupRun {
    int result;
    std::string caption;  // "none" when the window got none
};

// Runs SDL_main in the generated assets with the given drivers, the program's standard output
// sent to standard error, where a death test reads it. A null video driver: as started without
// a display (see ttt_probe::setDeadDisplayEnvironment).
StartupRun runSdlMain(const char* videoDriver, const char* audioDriver);

// What a program started without a display must say, as a pattern: the windowless driver the
// library falls back to refused by name (SDL 1.2.15's caca, SDL 2's offscreen), or, where it
// starts none, the failed video mode.
std::string deadDisplayMessage();

}  // namespace ttt_test
