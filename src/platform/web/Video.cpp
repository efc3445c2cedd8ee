// Video: a page always has its canvas, and no signal thread posts a quit.
#include "platform/Platform.h"

namespace platform {

void stopVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* windowlessVideoDriver(char (&)[32]) {
    return nullptr;
}

bool waylandSession() {
    return false;
}

}  // namespace platform
