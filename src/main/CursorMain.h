// Cursor, the main edition's own part: the players' pointers.
#pragma once

#include <SDL.h>

#include "GameStates.h"
#include "Mark.h"

// 32x32 pointers as XPM-style text: values line, three colour lines, 32 rows, hot spot.
extern const char* p1_xpm[37];
extern const char* p2_xpm[37];

SDL_Cursor* setCursor(const char** image);
void changeCursor(Mark& mark, SDL_Cursor* first, SDL_Cursor* second);
void updateCursor(SDL_Event event, Mark& mark, GameState& state, SDL_Cursor* first,
                  SDL_Cursor* second);
