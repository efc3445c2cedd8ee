// BareWindow: the least an SDL 1.2 program does to show the game's window, flipping it until
// closed: the yardstick for the game's memory and start-up time.
#include <SDL.h>

#include <cstdlib>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    std::atexit(SDL_Quit);
    SDL_Surface* display = SDL_SetVideoMode(680, 360, 32, SDL_DOUBLEBUF | SDL_ANYFORMAT);
    if (display == nullptr) return 1;
    for (;;) {
        SDL_FillRect(display, nullptr, 0);
        SDL_Flip(display);
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return 0;
    }
}
