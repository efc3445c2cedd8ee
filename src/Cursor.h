// Cursor: the hit test of a mouse event against a rectangle, which both editions use. The
// players' pointers are the main edition's own (src/main/CursorMain.h).
#pragma once

#include <SDL.h>

// True when the event's mouse position lies strictly inside the rectangle: the first and last
// column and row do not count. Events that carry no position are outside every rectangle.
bool cursorOverArea(SDL_Event event, const SDL_Rect& area);

// The only event on which a button or a cell acts.
inline bool isLeftPress(const SDL_Event& event) {
    return event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT;
}

// The area over which the player's pointer is shown.
constexpr SDL_Rect kBoardArea = {0, 0, 480, 360};
