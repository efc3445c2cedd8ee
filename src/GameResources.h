// GameResources: what both editions' tables of pictures, fonts, texts and sounds share: the slot
// numbers, the window, the font, and the routines that fill and release a table of either size.
// Each edition's own tables and routines are in src/main/GameResourcesMain.h and
// src/classic/GameResourcesClassic.h.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <string>

// The font handles are only held here, so SDL_ttf's header stays with the code that calls it:
// the rules' headers, which include this one, pull no font library in.
typedef struct _TTF_Font TTF_Font;

using FontTable = std::array<TTF_Font*, 2>;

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

// Sound slots (main edition only).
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

// The texts' colours.
constexpr SDL_Color kWhite = {255, 255, 255, 0};
constexpr SDL_Color kTeal = {0, 128, 128, 0};
constexpr SDL_Color kKhaki = {189, 183, 107, 0};
constexpr SDL_Color kRed = {255, 0, 0, 0};
constexpr SDL_Color kBlue = {0, 0, 255, 0};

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

// ---- Filling and releasing a table of either edition --------------------------------------
// Opens the window into the display slot, or leaves it null with the reason on standard output.
void openDisplay(SDL_Surface*& display);
// Slots 1 up of `images`, one file each (`count` files), each read by `load`.
void loadImages(SDL_Surface* images[], const char* const files[], std::size_t count,
                SDL_Surface* (*load)(std::string));
void initFontData(FontTable& fonts);
// Each of `count` string slots rendered from its row.
void renderStrings(SDL_Surface* strings[], const StringRow rows[], std::size_t count,
                   const FontTable& fonts);
// Every picture, then both fonts, then every text, each from its first slot to its last.
void releaseTables(SDL_Surface* images[], std::size_t imageCount, FontTable& fonts,
                   SDL_Surface* strings[], std::size_t stringCount);
