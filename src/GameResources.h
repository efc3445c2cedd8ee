// GameResources: the fixed tables of pictures, fonts, texts and sounds, and library start and stop.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>

// The font and sound handles are only held here, so their libraries' headers stay with the code
// that calls them: the rules' headers, which include this one, pull neither library in.
typedef struct _TTF_Font TTF_Font;
struct Mix_Chunk;

// ---- Tables -------------------------------------------------------------------------------
// Main edition tables; the classic edition's smaller tables live in namespace classic, so each
// routine picks its edition by the table type it is handed.
using ImageTable = std::array<SDL_Surface*, 8>;
using FontTable = std::array<TTF_Font*, 2>;
using StringTable = std::array<SDL_Surface*, 19>;
using SoundTable = std::array<Mix_Chunk*, 2>;

namespace classic {
using ImageTable = std::array<SDL_Surface*, 7>;
using StringTable = std::array<SDL_Surface*, 13>;
}  // namespace classic

// Image slots.
constexpr std::size_t kDisplay = 0;
constexpr std::size_t kBoardPicture = 1;
constexpr std::size_t kSideButtonPicture = 2;
constexpr std::size_t kMenuButtonPicture = 3;
constexpr std::size_t kCurrentMark = 4;
constexpr std::size_t kNextMark = 5;
constexpr std::size_t kCleanBoard = 6;
constexpr std::size_t kOptionPicture = 7;  // main edition only

// Font slots.
constexpr std::size_t kTitleFont = 0;
constexpr std::size_t kTextFont = 1;

// String slots.
constexpr std::size_t kTitleText = 0;
constexpr std::size_t kPlayerVsPlayerText = 1;
constexpr std::size_t kPlayerVsComputerText = 2;
constexpr std::size_t kExitText = 3;
constexpr std::size_t kPlayer1Text = 4;
constexpr std::size_t kPlayer2Text = 5;
constexpr std::size_t kComputerText = 6;
constexpr std::size_t kTiesText = 7;
constexpr std::size_t kMainMenuText = 8;
constexpr std::size_t kQuitText = 9;
constexpr std::size_t kOptionsText = 10;
constexpr std::size_t kOptionsTitleText = 11;
constexpr std::size_t kGoBackText = 12;  // "SAVE AND EXIT" in the classic edition
constexpr std::size_t kResolutionText = 13;
constexpr std::size_t kWindowModeText = 14;
constexpr std::size_t kFullscreenText = 15;
constexpr std::size_t kSoundText = 16;
constexpr std::size_t kOnText = 17;
constexpr std::size_t kOffText = 18;

// Sound slots.
constexpr std::size_t kXSound = 0;
constexpr std::size_t kOSound = 1;

// ---- What is loaded -----------------------------------------------------------------------
constexpr int kWindowWidth = 680;
constexpr int kWindowHeight = 360;
constexpr int kWindowDepth = 32;
constexpr Uint32 kWindowFlags = SDL_SWSURFACE | SDL_DOUBLEBUF | SDL_ANYFORMAT;

constexpr const char* kFontFile = "./font/arcade.ttf";
constexpr int kTitlePoints = 90;
constexpr int kTextPoints = 20;

struct StringRow {
    const char* text;
    std::size_t font;
    SDL_Color colour;
};

// Slots 1 up; slot 0 is the display.
extern const std::array<const char*, 7> kImageFiles;
extern const std::array<StringRow, 19> kStringRows;
extern const std::array<const char*, 2> kSoundFiles;

namespace classic {
extern const std::array<const char*, 6> kImageFiles;
extern const std::array<StringRow, 13> kStringRows;
}  // namespace classic

// The panel beside the board is laid out from the board picture's size. When that picture is
// missing the nominal size is used, so the buttons are still drawn where they react.
constexpr int kNominalBoardWidth = 470;
constexpr int kNominalBoardHeight = 360;
inline int boardPictureWidth(const SDL_Surface* board) {
    return board != nullptr ? board->w : kNominalBoardWidth;
}
inline int boardPictureHeight(const SDL_Surface* board) {
    return board != nullptr ? board->h : kNominalBoardHeight;
}

// ---- Library start and stop (main edition: src/main/GameResourcesMain.cpp) ----------------
void Init();
void Shutdown();

// ---- Filling and releasing the tables -----------------------------------------------------
// The main edition's forms, which load and free the sounds, are in src/main/GameResourcesMain.cpp.
void initGameResources(ImageTable& images, FontTable& fonts, StringTable& strings,
                       SoundTable& sounds);
void initGameResources(classic::ImageTable& images, FontTable& fonts,
                       classic::StringTable& strings);

void initDisplay(ImageTable& images);
void initDisplay(classic::ImageTable& images);
void initImageData(ImageTable& images);
void initImageData(classic::ImageTable& images);
void initFontData(FontTable& fonts);
void initStringData(StringTable& strings, FontTable fonts);
void initStringData(classic::StringTable& strings, FontTable fonts);
void initSoundData(SoundTable& sounds);

void cleanUp(ImageTable& images, FontTable& fonts, StringTable& strings, SoundTable& sounds);
// The main edition's cleanUp without the sounds, which are released beside it.
void releasePicturesAndTexts(ImageTable& images, FontTable& fonts, StringTable& strings);
void cleanUp(classic::ImageTable& images, FontTable& fonts, classic::StringTable& strings);
