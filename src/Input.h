// Input: writing a mark into the board, and placing a mark after a press on a cell.
#pragma once

#include <SDL.h>

#include "Board.h"
#include "GameResources.h"
#include "GameStates.h"

void updateGameBoard(Board& board, const Position& position, Mark mark);
void updateGameBoard(Board& board, const classic::Position& position, Mark mark);
bool isEmpty(const Mark (*board)[3], Position position);
bool isEmpty(Mark (*board)[3], classic::Position position);

// Exchanges what the current-mark and next-mark slots show, so slot 4 always draws the player
// to move. Swapping the surfaces' contents keeps each handle in the slot that releases it; with
// a picture missing the two handles are swapped instead, which moves the absence along too.
template <typename Images>
void exchangeMarkImages(Images& images) {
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

// The main edition's own (src/main/InputMain.cpp).
// Places the current mark on a free cell after a left press: picture, sound, board, pointer,
// turn and the exchange of the mark pictures, in that order. `at` is the drawing point.
void processClick(SDL_Event event, GameState& state, Board& board, ImageTable& images,
                  const SoundTable& sounds, Mark& mark, Position cell, Position at,
                  SDL_Cursor* player1, SDL_Cursor* player2);
