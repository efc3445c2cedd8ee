// TRoutines: turning a text into a surface.
#include "TRoutines.h"

SDL_Surface* RenderTTF(TTF_Font* font, const char* text, SDL_Color colour, TextMode mode) {
    // SDL_ttf does not check its font argument.
    if (font == nullptr) return nullptr;
    switch (mode) {
        case TextMode::Solid:
            return TTF_RenderText_Solid(font, text, colour);
        case TextMode::Shaded:
            return TTF_RenderText_Shaded(font, text, colour, kShadedBackground);
        case TextMode::Blended:
            return TTF_RenderText_Blended(font, text, colour);
    }
    return nullptr;
}
