// GameResources, the classic edition's own part: its smaller tables, without sounds. Only
// tictactoe-classic links it.
#pragma once

#include <array>

#include "GameResources.h"

namespace classic {
using ImageTable = std::array<SDL_Surface*, 7>;
using StringTable = std::array<SDL_Surface*, 13>;

// Slots 1 up; slot 0 is the display.
extern const std::array<const char*, 6> kImageFiles;
extern const std::array<StringRow, 13> kStringRows;
}  // namespace classic

void initGameResources(classic::ImageTable& images, FontTable& fonts,
                       classic::StringTable& strings);
void initDisplay(classic::ImageTable& images);
void initImageData(classic::ImageTable& images);
void initStringData(classic::StringTable& strings, FontTable fonts);
void cleanUp(classic::ImageTable& images, FontTable& fonts, classic::StringTable& strings);
