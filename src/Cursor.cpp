// Cursor: the hit test of a mouse event against a rectangle, which both editions use.
#include "Cursor.h"

#include <cstdint>

// Reads the pointer position from the event itself, not from the current mouse state, so the
// answer belongs to the moment the event was queued.
bool cursorOverArea(SDL_Event event, const SDL_Rect& area) {
    std::int32_t px = 0;
    std::int32_t py = 0;
    // SDL_Event is a union, so the type has to be known before a position is read: motion and
    // button events keep theirs in different members.
    switch (event.type) {
        case SDL_MOUSEMOTION:
            px = event.motion.x;
            py = event.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            px = event.button.x;
            py = event.button.y;
            break;
        // An event without a position, such as a key press, gives the same answer as a point
        // outside the area.
        default:
            return false;
    }
    // Widened before adding, so a far edge past 32767 does not wrap.
    const std::int32_t x = area.x;
    const std::int32_t y = area.y;
    const std::int32_t w = area.w;
    const std::int32_t h = area.h;
    // All four edges are excluded. With x = 10 and w = 5, the accepted px run from 11 to 14, and
    // an area one pixel wide or high matches nothing.
    if (px <= x) return false;
    if (px >= x + w) return false;
    if (py <= y) return false;
    if (py >= y + h) return false;
    return true;
}
