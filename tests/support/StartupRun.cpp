// StartupRun: a program's SDL_main run to its end inside a death test's child.
#include "StartupRun.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "Probes.h"
#include "platform/Platform.h"
#include "TestSupport.h"

namespace ttt_test {

// Changes the streams, environment and working directory of its process and puts none of them
// back, so it belongs in a child that ends soon after.
StartupRun runSdlMain(const char* videoDriver, const char* audioDriver) {
    // Without a buffer, output reaches standard error at once and in order, even if the process
    // ends abruptly.
    setvbuf(stdout, nullptr, _IONBF, 0);
    dup2(2, 1);
    if (videoDriver != nullptr)
        setenv("SDL_VIDEODRIVER", videoDriver, 1);
    else
        ttt_probe::setDeadDisplayEnvironment();
    setenv("SDL_AUDIODRIVER", audioDriver, 1);
    if (chdir(assetDir().c_str()) != 0) std::abort();
    const int result = SDL_main(0, nullptr);
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    return {result, title != nullptr ? title : "none"};
}

// The result is a regular expression, so the brackets round the driver's name are escaped. The
// driver is found by probing, because it depends on the SDL in use.
std::string deadDisplayMessage() {
    const std::string driver = ttt_probe::fallbackVideoDriver();
    if (driver == "caca" || driver == "aalib" || driver == "offscreen")
        return "no graphical display: SDL could only start a video driver that shows no window "
               "\\(" +
               driver + "\\); start the game from a terminal in your desktop session\n";
    return "SDL_SetVideoMode failed: [^\n]+\n";
}

}  // namespace ttt_test
