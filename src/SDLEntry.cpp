// SDLEntry: the process entry that hands over to the program's SDL_main.
#include "SDLEntry.h"

#include <cstdlib>

int main(int argc, char* argv[]) {
    std::exit(SDL_main(argc, argv));
}
