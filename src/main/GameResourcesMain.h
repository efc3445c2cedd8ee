// GameResources, the main edition's own part: its tables, the sounds, and the libraries' start
// and stop with the audio device. Only tictactoe links it.
#pragma once

#include <array>

#include "GameResources.h"

struct Mix_Chunk;

using ImageTable = std::array<SDL_Surface*, 8>;
using StringTable = std::array<SDL_Surface*, 19>;
using SoundTable = std::array<Mix_Chunk*, 2>;

// Slots 1 up; slot 0 is the display.
extern const std::array<const char*, 7> kImageFiles;
extern const std::array<StringRow, 19> kStringRows;
extern const std::array<const char*, 2> kSoundFiles;

void Init();
void Shutdown();

void initGameResources(ImageTable& images, FontTable& fonts, StringTable& strings,
                       SoundTable& sounds);
void initDisplay(ImageTable& images);
void initImageData(ImageTable& images);
void initStringData(StringTable& strings, FontTable fonts);
void initSoundData(SoundTable& sounds);

void cleanUp(ImageTable& images, FontTable& fonts, StringTable& strings, SoundTable& sounds);
// cleanUp without the sounds, which are released beside it.
void releasePicturesAndTexts(ImageTable& images, FontTable& fonts, StringTable& strings);
