// Cursor: the hit test of a mouse event against a rectangle, and the players' pointers.
#pragma once

#include <SDL.h>

#include "GameStates.h"
#include "Mark.h"

// True when the event's mouse position lies strictly inside the rectangle: the first and last
// column and row do not count. Events that carry no position are outside every rectangle.
bool cursorOverArea(SDL_Event event, const SDL_Rect& area);

// The only event on which a button or a cell acts.
inline bool isLeftPress(const SDL_Event& event) {
    return event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT;
}

// The area over which the player's pointer is shown.
constexpr SDL_Rect kBoardArea = {0, 0, 480, 360};

// ---- The main edition's own: src/main/CursorMain.cpp ------------------------------------------
// 32x32 pointers as XPM-style text: values line, three colour lines, 32 rows, hot spot.
extern const char* p1_xpm[37];
extern const char* p2_xpm[37];

SDL_Cursor* setCursor(const char** image);
void changeCursor(Mark& mark, SDL_Cursor* first, SDL_Cursor* second);
void updateCursor(SDL_Event event, Mark& mark, GameState& state, SDL_Cursor* first,
                  SDL_Cursor* second);
