// The four tables: what each slot holds, starting without files, and releasing them.
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "Files.h"
#include "GameResources.h"
#include "TestSupport.h"
#include "main/GameResourcesMain.h"
#include "main/SRoutines.h"

using namespace ttt_test;

namespace {

// Written out again here, so a slip in the program's table shows as a difference.
const TextCase kMainTexts[19] = {
    {"TIC   TAC   TOE", 90, 0, 128, 128},
    {"PLAYER  VS PLAYER", 20, 255, 255, 255},
    {"PLAYER VS COMPUTER", 20, 255, 255, 255},
    {"EXIT", 20, 255, 255, 255},
    {"PLAYER  1", 20, 255, 255, 255},
    {"PLAYER  2", 20, 255, 255, 255},
    {"COMPUTER", 20, 255, 255, 255},
    {"TIES", 20, 255, 255, 255},
    {"MAIN MENU", 20, 255, 255, 255},
    {"QUIT", 20, 255, 255, 255},
    {"OPTIONS", 20, 255, 255, 255},
    {"OPTIONS", 90, 189, 183, 107},
    {"GO BACK", 20, 255, 255, 255},
    {"SCREEN   RESOLUTION", 20, 255, 0, 0},
    {"WINDOW MODE", 20, 0, 0, 255},
    {"FULLSCREEN", 20, 0, 0, 255},
    {"SOUND", 20, 255, 0, 0},
    {"ON", 20, 0, 0, 255},
    {"OFF", 20, 0, 0, 255},
};

class ResourcesTest : public MainTables {};

TEST_F(ResourcesTest, EveryStringSlotHoldsItsTextFontAndColour) {
    WorkIn in(assetDir());
    for (std::size_t i = 0; i < strings.size(); ++i) expectRenderedAs(strings[i], kMainTexts[i]);
}

TEST_F(ResourcesTest, PicturesLoadIntoTheirSlotsAndTheBoardTwice) {
    for (std::size_t slot = 1; slot < images.size(); ++slot) ASSERT_NE(images[slot], nullptr);
    EXPECT_EQ(images[kDisplay], SDL_GetVideoSurface());
    EXPECT_NE(images[kBoardPicture], images[kCleanBoard]);
    EXPECT_TRUE(sameSurface(images[kBoardPicture], images[kCleanBoard]));
    EXPECT_EQ(images[kDisplay]->w, 680);
    EXPECT_EQ(images[kDisplay]->h, 360);
    EXPECT_NE(fonts[kTitleFont], nullptr);
    EXPECT_NE(fonts[kTextFont], nullptr);
    EXPECT_EQ(TTF_FontHeight(fonts[kTitleFont]) > TTF_FontHeight(fonts[kTextFont]), true);
    EXPECT_NE(sounds[kXSound], nullptr);
    EXPECT_NE(sounds[kOSound], nullptr);
}

TEST_F(ResourcesTest, PlayerMarkSoundPlaysTheSoundOfTheMarkPlaced) {
    Mix_HaltChannel(-1);
    playerMarkSound(sounds, Mark::X);
    ASSERT_EQ(Mix_Playing(-1), 1);
    int channel = -1;
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c)) channel = c;
    EXPECT_EQ(Mix_GetChunk(channel), sounds[kXSound]);
    Mix_HaltChannel(-1);
    playerMarkSound(sounds, Mark::O);
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c)) channel = c;
    EXPECT_EQ(Mix_GetChunk(channel), sounds[kOSound]);
    Mix_HaltChannel(-1);

    // A missing O sound leaves O silent while X still sounds.
    Mix_Chunk* o = sounds[kOSound];
    sounds[kOSound] = nullptr;
    playerMarkSound(sounds, Mark::O);
    EXPECT_EQ(Mix_Playing(-1), 0);
    playerMarkSound(sounds, Mark::X);
    EXPECT_EQ(Mix_Playing(-1), 1);
    Mix_HaltChannel(-1);
    sounds[kOSound] = o;
}

TEST(ResourcesFromNowhere, OneErrorTextPerPictureAndEveryOtherSlotNull) {
    const ttt_files::TempDir temp;
    const std::string empty = temp.path();
    WorkIn in(empty);
    ImageTable images{};
    FontTable fonts{};
    StringTable strings{};
    SoundTable sounds{};
    const std::string errors = initCapturingErrors(images, fonts, strings, sounds);
    // Seven pictures, one message each, run together with nothing in between.
    std::string expected;
    for (const char* file : kImageFiles) expected += missingFileWords(file);
    EXPECT_EQ(errors, expected);
    EXPECT_NE(images[kDisplay], nullptr);
    for (std::size_t slot = 1; slot < images.size(); ++slot)
        EXPECT_EQ(images[slot], nullptr) << slot;
    for (TTF_Font* f : fonts) EXPECT_EQ(f, nullptr);
    for (SDL_Surface* s : strings) EXPECT_EQ(s, nullptr);
    for (Mix_Chunk* c : sounds) EXPECT_EQ(c, nullptr);
    cleanUp(images, fonts, strings, sounds);  // null slots: nothing to release, nothing fails
}

TEST_F(ResourcesTest, CleanUpReleasesTablesWithGapsInThem) {
    SDL_FreeSurface(images[kNextMark]);
    images[kNextMark] = nullptr;
    TTF_CloseFont(fonts[kTitleFont]);
    fonts[kTitleFont] = nullptr;
    SDL_FreeSurface(strings[kExitText]);
    strings[kExitText] = nullptr;
    Mix_FreeChunk(sounds[kXSound]);
    sounds[kXSound] = nullptr;
    cleanUp(images, fonts, strings, sounds);
    // Nothing left for the fixture to release.
    images = {};
    fonts = {};
    strings = {};
    sounds = {};
    WorkIn in(assetDir());
    initGameResources(images, fonts, strings, sounds);
}

}  // namespace
