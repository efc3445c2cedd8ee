// GameResources: the fixed tables of pictures, fonts, texts and sounds, and library start and stop.
#include "GameResources.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "GRoutines.h"
#include "TRoutines.h"
#include "platform/Platform.h"

namespace {
constexpr SDL_Color kWhite = {255, 255, 255, 0};
constexpr SDL_Color kTeal = {0, 128, 128, 0};
constexpr SDL_Color kKhaki = {189, 183, 107, 0};
constexpr SDL_Color kRed = {255, 0, 0, 0};
constexpr SDL_Color kBlue = {0, 0, 255, 0};
}  // namespace

const std::array<const char*, 7> kImageFiles = {
    "./gfx/tttboard.png", "./gfx/gbutton.png",  "./gfx/bbutton.png", "./gfx/x.png",
    "./gfx/o.png",        "./gfx/tttboard.png", "./gfx/obutton.png",
};

const std::array<const char*, 6> classic::kImageFiles = {
    "./images/tttboard.png", "./images/gbutton.png", "./images/bbutton.png",
    "./images/x.png",        "./images/o.png",       "./images/tttboard.png",
};

// The texts keep their exact spacing; the buttons are laid out around it.
const std::array<StringRow, 19> kStringRows = {{
    {"TIC   TAC   TOE", kTitleFont, kTeal},
    {"PLAYER  VS PLAYER", kTextFont, kWhite},
    {"PLAYER VS COMPUTER", kTextFont, kWhite},
    {"EXIT", kTextFont, kWhite},
    {"PLAYER  1", kTextFont, kWhite},
    {"PLAYER  2", kTextFont, kWhite},
    {"COMPUTER", kTextFont, kWhite},
    {"TIES", kTextFont, kWhite},
    {"MAIN MENU", kTextFont, kWhite},
    {"QUIT", kTextFont, kWhite},
    {"OPTIONS", kTextFont, kWhite},
    {"OPTIONS", kTitleFont, kKhaki},
    {"GO BACK", kTextFont, kWhite},
    {"SCREEN   RESOLUTION", kTextFont, kRed},
    {"WINDOW MODE", kTextFont, kBlue},
    {"FULLSCREEN", kTextFont, kBlue},
    {"SOUND", kTextFont, kRed},
    {"ON", kTextFont, kBlue},
    {"OFF", kTextFont, kBlue},
}};

const std::array<StringRow, 13> classic::kStringRows = {{
    {"TIC   TAC   TOE", kTitleFont, kWhite},
    {"PLAYER  VS PLAYER", kTextFont, kWhite},
    {"PLAYER VS COMPUTER", kTextFont, kWhite},
    {"EXIT", kTextFont, kWhite},
    {"PLAYER  1", kTextFont, kWhite},
    {"PLAYER  2", kTextFont, kWhite},
    {"COMPUTER", kTextFont, kWhite},
    {"TIES", kTextFont, kWhite},
    {"MAIN MENU", kTextFont, kWhite},
    {"QUIT", kTextFont, kWhite},
    {"OPTIONS", kTextFont, kWhite},
    {"OPTIONS", kTitleFont, kWhite},
    {"SAVE AND EXIT", kTextFont, kWhite},
}};

// ---- Shared by both editions, over either table size --------------------------------------
namespace {

template <std::size_t N>
void openDisplay(std::array<SDL_Surface*, N>& images) {
    char driver[32];
    if (platform::windowlessVideoDriver(driver) != nullptr) {
        // Nothing can be played there: the game ends as without a display, once the terminal a
        // text-mode driver took over is given back (docs/DELIBERATE.md).
        platform::stopVideo();
        if (platform::waylandSession())
            std::printf(
                "no graphical display: SDL showed no window on this Wayland session and found no "
                "X display (XWayland) either, so it could only start a video driver that shows "
                "no window (%s); start the game in a desktop session that runs XWayland\n",
                driver);
        else
            std::printf(
                "no graphical display: SDL could only start a video driver that shows no window "
                "(%s); start the game from a terminal in your desktop session\n",
                driver);
        images[kDisplay] = nullptr;
        std::atexit(SDL_Quit);
        return;
    }
    images[kDisplay] = SDL_SetVideoMode(kWindowWidth, kWindowHeight, kWindowDepth, kWindowFlags);
    if (images[kDisplay] == nullptr) {
        std::printf("SDL_SetVideoMode failed: %s\n", SDL_GetError());
        std::atexit(SDL_Quit);
    }
}

// Read through our own checks, as every asset is: a FIFO, or a file swapped in after a look,
// would block the start for ever. Null when the file is missing or refused.
TTF_Font* openFont(int points) {
    SDL_RWops* file = platform::openAsset(kFontFile);
    return file != nullptr ? TTF_OpenFontRW(file, 1, points) : nullptr;
}

template <std::size_t N, std::size_t F, typename Loader>
void loadImages(std::array<SDL_Surface*, N>& images, const std::array<const char*, F>& files,
                Loader load) {
    static_assert(F + 1 == N, "one file per picture slot");
    for (std::size_t slot = 1; slot < N; ++slot) images[slot] = load(files[slot - 1]);
}

template <std::size_t N>
void renderStrings(std::array<SDL_Surface*, N>& strings, const std::array<StringRow, N>& rows,
                   const FontTable& fonts) {
    for (std::size_t slot = 0; slot < N; ++slot) {
        const StringRow& row = rows[slot];
        strings[slot] = RenderTTF(fonts[row.font], row.text, row.colour, TextMode::Solid);
    }
}

template <std::size_t I, std::size_t S>
void releaseTables(std::array<SDL_Surface*, I>& images, FontTable& fonts,
                   std::array<SDL_Surface*, S>& strings) {
    // SDL leaves its own display surface alone, so slot 0 goes the same way as the others.
    for (SDL_Surface* image : images) SDL_FreeSurface(image);
    for (TTF_Font* font : fonts) TTF_CloseFont(font);
    for (SDL_Surface* text : strings) SDL_FreeSurface(text);
}

}  // namespace

void initDisplay(ImageTable& images) {
    openDisplay(images);
}
void initDisplay(classic::ImageTable& images) {
    openDisplay(images);
}

void initImageData(ImageTable& images) {
    loadImages(images, kImageFiles, [](const char* file) { return LoadSurface(file); });
}
void initImageData(classic::ImageTable& images) {
    loadImages(images, classic::kImageFiles,
               [](const char* file) { return classic::LoadSurface(file); });
}

void initFontData(FontTable& fonts) {
    // When SDL_ttf has not started it refuses the font but never closes the file it opened for
    // it, so nothing is opened then: the slots stay null, as a refused font leaves them.
    const bool started = TTF_WasInit() != 0;
    fonts[kTitleFont] = started ? openFont(kTitlePoints) : nullptr;
    fonts[kTextFont] = started ? openFont(kTextPoints) : nullptr;
}

void initStringData(StringTable& strings, FontTable fonts) {
    renderStrings(strings, kStringRows, fonts);
}
void initStringData(classic::StringTable& strings, FontTable fonts) {
    renderStrings(strings, classic::kStringRows, fonts);
}

// The display comes first: every picture is converted to its format.
void initGameResources(classic::ImageTable& images, FontTable& fonts,
                       classic::StringTable& strings) {
    initDisplay(images);
    initImageData(images);
    initFontData(fonts);
    initStringData(strings, fonts);
}

void releasePicturesAndTexts(ImageTable& images, FontTable& fonts, StringTable& strings) {
    releaseTables(images, fonts, strings);
}

void cleanUp(classic::ImageTable& images, FontTable& fonts, classic::StringTable& strings) {
    releaseTables(images, fonts, strings);
}
