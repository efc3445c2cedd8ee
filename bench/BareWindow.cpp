// BareWindow: the least an SDL 1.2 program does to show the game's window with the game's
// pictures: it opens the same window, loads and converts the same seven pictures, and blits the
// main menu's three buttons every frame until closed. The yardstick for the game's memory,
// start-up and frame times.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <initializer_list>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    std::atexit(SDL_Quit);
    SDL_Surface* display = SDL_SetVideoMode(680, 360, 32, SDL_DOUBLEBUF | SDL_ANYFORMAT);
    if (display == nullptr) return 1;
    const char* files[] = {"./gfx/tttboard.png", "./gfx/gbutton.png", "./gfx/bbutton.png",
                           "./gfx/x.png",        "./gfx/o.png",       "./gfx/tttboard.png",
                           "./gfx/obutton.png"};
    SDL_Surface* pictures[7] = {};
    for (int i = 0; i < 7; ++i) {
        if (SDL_Surface* loaded = IMG_Load(files[i])) {
            pictures[i] = SDL_DisplayFormat(loaded);
            SDL_FreeSurface(loaded);
        }
    }
    for (;;) {
        SDL_FillRect(display, nullptr, 0);
        for (Sint16 y : {230, 270, 310}) {
            SDL_Rect at = {245, y, 0, 0};
            if (pictures[2] != nullptr) SDL_BlitSurface(pictures[2], nullptr, display, &at);
        }
        SDL_Flip(display);
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) {
                for (SDL_Surface* p : pictures) SDL_FreeSurface(p);
                return 0;
            }
    }
}
