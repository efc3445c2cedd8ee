// TRoutines: turning a text into a surface.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>

enum class TextMode : std::int32_t { Solid = 0, Shaded = 1, Blended = 2 };

// The box colour behind shaded text; no caller chooses it.
constexpr SDL_Color kShadedBackground = {83, 220, 49, 0};

// Renders Latin-1 text in the given mode. A null font or an unknown mode renders nothing.
SDL_Surface* RenderTTF(TTF_Font* font, const char* text, SDL_Color colour, TextMode mode);
