// Both programs played through a real X server with the pointer, as a player plays them.
#include <gtest/gtest.h>

#include "Checks.h"
#include "Harness.h"
#include "Scenes.h"

using namespace e2e;

namespace {

// Cells run row by row from 0 at the top left to 8 at the bottom right, and must stay in that
// range because they index the place tables unchecked. The presses follow one another without
// checking the screen, so callers wait for the last mark or for a cleared board afterwards. Marks
// alternate between X and O, so the list gives both players' moves in turn.
void play(Game& g, std::initializer_list<int> cells) {
    for (int cell : cells) g.press(kCellX[cell], kCellY[cell]);
}

TEST(PlayMain, AWholeMatchAsTwoPlayersSeeIt) {
    AssetCopy assets;
    EditionPictures look(Edition::Main);
    Game g(Edition::Main, assets.dir());
    ASSERT_TRUE(g.waitForWindow());
    EXPECT_EQ(g.caption(), "Tic-Tac-Toe (Pre-Alpha Version)");
    EXPECT_EQ(g.width(), 680);
    EXPECT_EQ(g.height(), 360);
    ASSERT_TRUE(g.waitUntil([&] { return menuShown(g, look); }));
    // A point to the right of the board, where the pointer must be the default one even before a
    // match starts.
    g.move(600, 100);
    EXPECT_TRUE(g.waitUntil([&] { return g.pointer() == Pointer::Default; }));

    g.press(300, 245);  // PLAYER  VS PLAYER
    ASSERT_TRUE(g.waitUntil([&] { return cleanBoardShown(g, look) && scoresShown(g, 0, 0, 0); }));
    EXPECT_EQ(g.pointer(), Pointer::Player1);  // the press was over the board area
    g.move(0, 100);
    EXPECT_TRUE(g.waitUntil([&] { return g.pointer() == Pointer::Default; }));
    g.move(600, 100);
    EXPECT_TRUE(g.waitUntil([&] { return g.pointer() == Pointer::Default; }));

    play(g, {0});
    ASSERT_TRUE(g.waitUntil([&] { return markShown(g, look.x, 0); }));
    EXPECT_TRUE(g.waitUntil([&] { return g.pointer() == Pointer::Player2; }));  // no motion
    play(g, {4});
    ASSERT_TRUE(g.waitUntil([&] { return markShown(g, look.o, 4); }));
    EXPECT_TRUE(g.waitUntil([&] { return g.pointer() == Pointer::Player1; }));
    // X takes 1 and O takes 5, which leaves X with 0 and 1, one short of the top row, and O with 4
    // and 5.
    play(g, {1, 5});
    ASSERT_TRUE(g.waitUntil([&] { return markShown(g, look.x, 1) && markShown(g, look.o, 5); }));

    play(g, {2});  // X completes the top row: counted, and the board is clear at once
    ASSERT_TRUE(g.waitUntil([&] { return cleanBoardShown(g, look) && scoresShown(g, 1, 0, 0); }));
    // The turn passes on after a winning mark as after any other, so O is next on the empty board.
    EXPECT_EQ(g.pointer(), Pointer::Player2);

    // O opens the next game, which ends in a tie.
    play(g, {0});
    ASSERT_TRUE(g.waitUntil([&] { return markShown(g, look.o, 0); }));
    // X takes 1, 4, 5 and 6 while O adds 2, 3 and 7 to its 0. Neither has a line, and cell 8 is
    // the last one free. O's mark there gives it 0, 2, 3, 7 and 8, still no line, so the tie count
    // goes from 0 to 1 and X's win stays counted.
    play(g, {1, 2, 4, 3, 5, 7, 6});
    ASSERT_TRUE(g.waitUntil([&] { return markShown(g, look.x, 6) && markShown(g, look.o, 7); }));
    play(g, {8});
    ASSERT_TRUE(g.waitUntil([&] { return cleanBoardShown(g, look) && scoresShown(g, 1, 0, 1); }));

    // MAIN MENU clears the match; the turn (X's, after O's ninth mark) carries over.
    g.press(570, 230);
    ASSERT_TRUE(g.waitUntil([&] { return menuShown(g, look); }));
    EXPECT_EQ(g.pointer(), Pointer::Default);
    g.press(300, 245);
    ASSERT_TRUE(g.waitUntil([&] { return cleanBoardShown(g, look) && scoresShown(g, 0, 0, 0); }));
    // An X in cell 8 proves that the turn outlived the menu, although the scores went back to
    // zero.
    play(g, {8});
    ASSERT_TRUE(g.waitUntil([&] { return markShown(g, look.x, 8); }));

    // OPTIONS shows a screen that ignores every press.
    g.press(570, 280);
    ASSERT_TRUE(g.waitUntil([&] { return optionsShown(g, look); }));
    // The snapshot below is compared pixel for pixel later, so it must be taken from a picture
    // that has stopped changing.
    ASSERT_TRUE(g.settle());
    const std::vector<Uint32> options = g.picture();
    // Besides the four option buttons, the points include places that act on other screens: EXIT
    // and PLAYER VS PLAYER on the menu, MAIN MENU and QUIT beside the board. A handler still
    // listening from one of those screens would change the picture or end the program.
    for (const auto& at : {std::pair<int, int>{300, 325},
                           {200, 155},
                           {420, 155},
                           {200, 265},
                           {420, 265},
                           {570, 230},
                           {570, 330},
                           {75, 60},
                           {300, 245}})
        g.press(at.first, at.second);
    g.press(300, 325, 3);
    g.move(200, 200);
    ASSERT_TRUE(g.settle());
    EXPECT_EQ(g.picture(), options);
    EXPECT_EQ(g.pointer(), Pointer::Default);
    EXPECT_TRUE(g.running());

    closeAndExpectEnded(g);
    EXPECT_EQ(g.out(), "");
    EXPECT_EQ(g.err(), "");
}

TEST(PlayClassic, AWholeMatchWithTheDefaultPointerThroughout) {
    // The classic edition never sets a pointer, so it shows whatever the library shows by itself.
    const PointerImage untouched = untouchedPointer();
    AssetCopy assets;
    EditionPictures look(Edition::Classic);
    Game g(Edition::Classic, assets.dir());
    ASSERT_TRUE(g.waitForWindow());
    EXPECT_EQ(g.caption(), "Tic-Tac-Toe v1.0");
    EXPECT_EQ(g.width(), 680);
    EXPECT_EQ(g.height(), 360);
    ASSERT_TRUE(g.waitUntil([&] { return menuShown(g, look); }));
    g.press(300, 245);
    ASSERT_TRUE(g.waitUntil([&] { return cleanBoardShown(g, look) && scoresShown(g, 0, 0, 0); }));
    // One point well inside the board, one at its very corner and one beside it. The image itself
    // is compared, so a pointer set for either player would show up as a difference.
    for (const auto& at : {std::pair<int, int>{200, 200}, {1, 1}, {600, 100}}) {
        g.move(at.first, at.second);
        ASSERT_TRUE(g.settle());
        EXPECT_EQ(g.pointerImage(), untouched);
    }
    play(g, {4});
    ASSERT_TRUE(g.waitUntil([&] { return markShown(g, look.x, 4); }));
    EXPECT_EQ(g.pointerImage(), untouched);
    // O takes 0 and 1, X takes 3 and 8 besides 4. X has no line, since O's 0 blocks the diagonal
    // through 4 and 8, and O needs just cell 2.
    play(g, {0, 3, 1, 8});
    ASSERT_TRUE(g.waitUntil([&] { return markShown(g, look.x, 8); }));
    play(g, {2});  // O: 0, 1, 2 is a line
    ASSERT_TRUE(g.waitUntil([&] { return cleanBoardShown(g, look) && scoresShown(g, 0, 1, 0); }));

    // The OPTIONS button is drawn but does nothing.
    g.press(570, 280);
    // Nothing is expected to change, so waiting for the clean board would succeed at once, before
    // the press had been handled. Settling first gives a wrong reaction time to appear.
    ASSERT_TRUE(g.settle());
    EXPECT_TRUE(cleanBoardShown(g, look));
    play(g, {0});  // X opens the next game, after O's winning mark
    ASSERT_TRUE(g.waitUntil([&] { return markShown(g, look.x, 0); }));

    g.press(570, 230);
    ASSERT_TRUE(g.waitUntil([&] { return menuShown(g, look); }));
    g.press(300, 245);
    ASSERT_TRUE(g.waitUntil([&] { return cleanBoardShown(g, look) && scoresShown(g, 0, 0, 0); }));
    play(g, {8});  // O was to move when the match was left
    ASSERT_TRUE(g.waitUntil([&] { return markShown(g, look.o, 8); }));
    EXPECT_EQ(g.pointerImage(), untouched);

    closeAndExpectEnded(g);
    EXPECT_EQ(g.out(), "");
    EXPECT_EQ(g.err(), "");
}

struct EndCase {
    Edition edition;
    // "EXIT" is pressed on the menu and "QUIT" beside the board; any other text takes the window's
    // close request. The text also becomes part of the test's name.
    const char* how;
};

// GoogleTest finds this by argument type and uses it in failure messages; without it the struct
// would be printed as raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << (c.edition == Edition::Main ? "main " : "classic ") << c.how;
}

class Ending : public ::testing::TestWithParam<EndCase> {};

TEST_P(Ending, EveryWayOutEndsWithStatusZero) {
    const EndCase c = GetParam();
    AssetCopy assets;
    EditionPictures look(c.edition);
    Game g(c.edition, assets.dir());
    ASSERT_TRUE(g.waitForWindow());
    ASSERT_TRUE(g.waitUntil([&] { return menuShown(g, look); }));
    const std::string how = c.how;
    if (how == "EXIT") {
        g.press(300, 325);
    } else {
        g.press(300, 245);
        // QUIT belongs to the board screen, so the press has to wait until the menu is gone.
        ASSERT_TRUE(g.waitUntil([&] { return cleanBoardShown(g, look); }));
        if (how == "QUIT")
            g.press(570, 330);
        else
            g.requestClose();
    }
    // Plain expectEnded, because the ending must come from the way out chosen above and not from a
    // further close request.
    expectEnded(g);
    EXPECT_EQ(g.out(), "");
    EXPECT_EQ(g.err(), "");
}

INSTANTIATE_TEST_SUITE_P(
    BothEditions, Ending,
    ::testing::Values(EndCase{Edition::Main, "EXIT"}, EndCase{Edition::Main, "QUIT"},
                      EndCase{Edition::Main, "close"}, EndCase{Edition::Classic, "EXIT"},
                      EndCase{Edition::Classic, "QUIT"}, EndCase{Edition::Classic, "close"}),
    [](const auto& info) {
        // GoogleTest needs names that are unique within the suite and made of letters and digits,
        // such as MainEXIT or ClassicClose.
        return std::string(info.param.edition == Edition::Main ? "Main" : "Classic") +
               (std::string(info.param.how) == "close" ? "Close" : info.param.how);
    });

}  // namespace
