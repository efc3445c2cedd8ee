// GameResources: filling and releasing a table of either edition.
#include "GameResources.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "TRoutines.h"
#include "platform/Platform.h"

void openDisplay(SDL_Surface*& display) {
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
        display = nullptr;
        std::atexit(SDL_Quit);
        return;
    }
    display = SDL_SetVideoMode(kWindowWidth, kWindowHeight, kWindowDepth, kWindowFlags);
    if (display == nullptr) {
        std::printf("SDL_SetVideoMode failed: %s\n", SDL_GetError());
        std::atexit(SDL_Quit);
    }
}

void loadImages(SDL_Surface* images[], const char* const files[], std::size_t count,
                SDL_Surface* (*load)(std::string)) {
    for (std::size_t slot = 1; slot <= count; ++slot) images[slot] = load(files[slot - 1]);
}

namespace {
// Read through our own checks, as every asset is: a FIFO, or a file swapped in after a look,
// would block the start for ever. Null when the file is missing or refused.
TTF_Font* openFont(int points) {
    SDL_RWops* file = platform::openAsset(kFontFile);
    return file != nullptr ? TTF_OpenFontRW(file, 1, points) : nullptr;
}
}  // namespace

void initFontData(FontTable& fonts) {
    // When SDL_ttf has not started it refuses the font but never closes the file it opened for
    // it, so nothing is opened then: the slots stay null, as a refused font leaves them.
    const bool started = TTF_WasInit() != 0;
    fonts[kTitleFont] = started ? openFont(kTitlePoints) : nullptr;
    fonts[kTextFont] = started ? openFont(kTextPoints) : nullptr;
}

void renderStrings(SDL_Surface* strings[], const StringRow rows[], std::size_t count,
                   const FontTable& fonts) {
    for (std::size_t slot = 0; slot < count; ++slot) {
        const StringRow& row = rows[slot];
        strings[slot] = RenderTTF(fonts[row.font], row.text, row.colour, TextMode::Solid);
    }
}

void releaseTables(SDL_Surface* images[], std::size_t imageCount, FontTable& fonts,
                   SDL_Surface* strings[], std::size_t stringCount) {
    // SDL leaves its own display surface alone, so slot 0 goes the same way as the others.
    for (std::size_t slot = 0; slot < imageCount; ++slot) SDL_FreeSurface(images[slot]);
    for (TTF_Font* font : fonts) TTF_CloseFont(font);
    for (std::size_t slot = 0; slot < stringCount; ++slot) SDL_FreeSurface(strings[slot]);
}
