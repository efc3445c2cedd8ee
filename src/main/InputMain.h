// Input, the main edition's own part: writing a mark into the board, the test of a cell, and
// placing a mark with its sound and pointer after a press on a cell.
#pragma once

#include <SDL.h>

#include "Board.h"
#include "GameStates.h"
#include "main/GameResourcesMain.h"

void updateGameBoard(Board& board, const Position& position, Mark mark);
bool isEmpty(const Mark (*board)[3], Position position);

// Places the current mark on a free cell after a left press: picture, sound, board, pointer,
// turn and the exchange of the mark pictures, in that order. `at` is the drawing point.
void processClick(SDL_Event event, GameState& state, Board& board, ImageTable& images,
                  const SoundTable& sounds, Mark& mark, Position cell, Position at,
                  SDL_Cursor* player1, SDL_Cursor* player2);
