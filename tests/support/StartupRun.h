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

}  // namespace ttt_test
