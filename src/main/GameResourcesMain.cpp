// GameResources, the main edition's own part: its tables, the libraries with the audio device,
// and the sounds. Only tictactoe links it, so the classic program holds no call into SDL_mixer.
#include "main/GameResourcesMain.h"

#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "GRoutines.h"
#include "platform/Platform.h"

const std::array<const char*, 7> kImageFiles = {
    "./gfx/tttboard.png", "./gfx/gbutton.png",  "./gfx/bbutton.png", "./gfx/x.png",
    "./gfx/o.png",        "./gfx/tttboard.png", "./gfx/obutton.png",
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

const std::array<const char*, 2> kSoundFiles = {"./sound/x.wav", "./sound/o.wav"};

// Messages on standard output, the library going on after a failure, the 4096-sample chunk,
// SDL_Quit at exit: how the game is meant to start (docs/DELIBERATE.md). Twin of the classic
// SDL_main's start.
void Init() {
    // Without SDL's crash handler: it only restores a full-screen mode, which the game never
    // uses, and it keeps Ctrl-\ (SIGQUIT) from ending the program.
    if (SDL_Init(SDL_INIT_EVERYTHING | SDL_INIT_NOPARACHUTE) == -1) {
        std::printf("SDL_Init failed: %s\n", SDL_GetError());
        std::atexit(SDL_Quit);
    }
    if (TTF_Init() == -1) {
        std::printf("TTF_Init failed: %s\n", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 4096) < 0) {
        std::printf("Mix_OpenAudio failed: %s\n", SDL_GetError());
        return;
    }
    // Applied by SDL when the window is created.
    SDL_WM_SetCaption("Tic-Tac-Toe (Pre-Alpha Version)", nullptr);
}

// SDL_Quit runs at exit, never called (docs/DELIBERATE.md). Twin of the classic SDL_main's end.
void Shutdown() {
    TTF_Quit();
    Mix_CloseAudio();
    std::atexit(SDL_Quit);
}

void initSoundData(SoundTable& sounds) {
    // A missing or refused sound is silent, as one that failed to load.
    for (std::size_t slot = 0; slot < sounds.size(); ++slot) {
        SDL_RWops* file = platform::openSound(kSoundFiles[slot]);
        sounds[slot] = file != nullptr ? Mix_LoadWAV_RW(file, 1) : nullptr;
    }
}

void initDisplay(ImageTable& images) {
    openDisplay(images[kDisplay]);
}

void initImageData(ImageTable& images) {
    static_assert(
        std::tuple_size<decltype(kImageFiles)>::value + 1 == std::tuple_size<ImageTable>::value,
        "one file per picture slot");
    loadImages(images.data(), kImageFiles.data(), kImageFiles.size(), LoadSurface);
}

void initStringData(StringTable& strings, FontTable fonts) {
    renderStrings(strings.data(), kStringRows.data(), kStringRows.size(), fonts);
}

// The display comes first: every picture is converted to its format.
void initGameResources(ImageTable& images, FontTable& fonts, StringTable& strings,
                       SoundTable& sounds) {
    initDisplay(images);
    initImageData(images);
    initFontData(fonts);
    initStringData(strings, fonts);
    initSoundData(sounds);
}

void releasePicturesAndTexts(ImageTable& images, FontTable& fonts, StringTable& strings) {
    releaseTables(images.data(), images.size(), fonts, strings.data(), strings.size());
}

void cleanUp(ImageTable& images, FontTable& fonts, StringTable& strings, SoundTable& sounds) {
    releasePicturesAndTexts(images, fonts, strings);
    for (Mix_Chunk* sound : sounds) Mix_FreeChunk(sound);
}
