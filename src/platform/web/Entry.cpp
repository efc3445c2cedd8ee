// The web edition's process entry: a page has no signals to turn into the quit event and no
// standard descriptors to mend, so it hands over to the program's SDL_main, then ends the
// program there. The loop's flips wait for the browser, so main has been unwound and resumed
// many times on its way: only an explicit exit runs the atexit handlers (SDL_Quit) and tells
// the page (Module.onExit) that the game has ended.
#include <emscripten.h>

#include "platform/Platform.h"

// SDL's header renames main to SDL_main, which each program defines itself.
#undef main

int main(int argc, char* argv[]) {
    const int status = SDL_main(argc, argv);
    emscripten_force_exit(status);
    return status;
}
