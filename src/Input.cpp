// Input: what both editions' placing of a mark shares.
#include "Input.h"

#include "GameResources.h"

void exchangeMarkImages(SDL_Surface* images[]) {
    SDL_Surface*& current = images[kCurrentMark];
    SDL_Surface*& next = images[kNextMark];
    if (current != nullptr && next != nullptr) {
        const SDL_Surface held = *current;
        *current = *next;
        *next = held;
    } else {
        SDL_Surface* held = current;
        current = next;
        next = held;
    }
}
