// Input: what both editions' placing of a mark shares. Writing a mark into the board and the
// test of a cell are each edition's own (src/main/InputMain.h, src/classic/InputClassic.h).
#pragma once

#include <SDL.h>

// Exchanges what the current-mark and next-mark slots of `images` show, so slot 4 always draws
// the player to move. Swapping the surfaces' contents keeps each handle in the slot that
// releases it; with a picture missing the two handles are swapped instead, which moves the
// absence along too.
void exchangeMarkImages(SDL_Surface* images[]);
