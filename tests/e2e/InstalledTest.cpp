// The installed game: each launcher started under Xvfb from an unrelated working directory
// finds every picture, its font and its sounds, and ends with the program's own status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "Checks.h"
#include "Harness.h"
#include "Scenes.h"

using namespace e2e;

namespace {

// The staging prefix that the install_stage test installs into.
std::string launcher(const char* program) {
    return std::string(TTT_STAGE) + "/games/" + program;
}

// Works on one snapshot, so the scan can't mix two frames. The corner x1, y1 is left out: 75, 10,
// 670, 110 covers columns 75 to 669 and rows 10 to 109. The index takes rows of 680 pixels and has
// no bounds check, so the rectangle must lie inside the window.
bool anyPixelOf(const Game& g, Uint32 colour, int x0, int y0, int x1, int y1) {
    const std::vector<Uint32> p = g.picture();
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (p[y * 680 + x] == colour) return true;
    return false;
}

// Looks for a non-zero byte, not for a file with some length, because the disk driver writes out
// silence too, as zeros. A file that can't be opened reads as empty and gives false, so this can
// be polled before the file exists.
bool soundWritten(const std::string& raw) {
    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    for (char b : bytes)
        if (b != 0) return true;
    return false;
}

TEST(Installed, TheMainLauncherFindsPicturesFontAndSounds) {
    AssetCopy elsewhere(true);  // an empty, unrelated working directory
    EditionPictures look(Edition::Main);
    const std::string raw = elsewhere.path("device.raw");
    Game g(launcher("tictactoe"), elsewhere.dir(),
           {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw});
    ASSERT_TRUE(g.waitForWindow());
    EXPECT_EQ(g.caption(), "Tic-Tac-Toe (Pre-Alpha Version)");
    EXPECT_EQ(g.windowClass(), "org.noughtsandcrosses.TicTacToe") << "the desktop entry's id";
    ASSERT_TRUE(g.waitUntil([&] { return menuShown(g, look); }));
    EXPECT_TRUE(anyPixelOf(g, 0x008080, 75, 10, 670, 110)) << "the title is drawn in its font";
    g.press(300, 245);
    ASSERT_TRUE(g.waitUntil([&] { return cleanBoardShown(g, look) && scoresShown(g, 0, 0, 0); }));
    EXPECT_FALSE(soundWritten(raw));
    g.press(kCellX[4], kCellY[4]);
    ASSERT_TRUE(g.waitUntil([&] { return markShown(g, look.x, 4); }));
    EXPECT_TRUE(g.waitUntil([&] { return soundWritten(raw); }));
    closeAndExpectEnded(g);
    EXPECT_EQ(g.err(), diskDriverNotice(raw));
    EXPECT_EQ(g.out(), "");
}

TEST(Installed, TheClassicLauncherFindsPicturesAndFont) {
    AssetCopy elsewhere(true);
    EditionPictures look(Edition::Classic);
    Game g(launcher("tictactoe-classic"), elsewhere.dir());
    ASSERT_TRUE(g.waitForWindow());
    EXPECT_EQ(g.caption(), "Tic-Tac-Toe v1.0");
    EXPECT_EQ(g.windowClass(), "org.noughtsandcrosses.TicTacToe.Classic");
    ASSERT_TRUE(g.waitUntil([&] { return menuShown(g, look); }));
    EXPECT_TRUE(anyPixelOf(g, 0xFFFFFF, 75, 10, 670, 110));
    g.press(300, 245);
    ASSERT_TRUE(g.waitUntil([&] { return cleanBoardShown(g, look) && scoresShown(g, 0, 0, 0); }));
    g.press(kCellX[0], kCellY[0]);
    ASSERT_TRUE(g.waitUntil([&] { return markShown(g, look.x, 0); }));
    closeAndExpectEnded(g);
    EXPECT_EQ(g.err(), "");
    EXPECT_EQ(g.out(), "");
}

TEST(Installed, TheLaunchersPassOnTheProgramsStatus) {
    AssetCopy elsewhere(true);
    for (const char* program : {"tictactoe", "tictactoe-classic"}) {
        // With no display the program can't open its window and fails. A launcher that dropped the
        // program's result could still end with 0, so the loop asks for 1.
        Game g(launcher(program), elsewhere.dir(), {"DISPLAY"});
        const Exit e = g.waitForExit();
        EXPECT_TRUE(e.exited) << program;
        EXPECT_EQ(e.status, 1) << program;  // no display
    }
}

}  // namespace
