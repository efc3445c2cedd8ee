// The classic edition: its tables, and its loop driven with events pushed onto SDL's queue.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Files.h"
#include "GRoutines.h"
#include "Places.h"
#include "TestSupport.h"
#include "classic/ClassicEdition.h"

using namespace ttt_test;

namespace {

// ---- What differs between the editions, as data --------------------------------------------

TEST(ClassicTables, DifferFromTheMainEditionOnlyWhereTheyShould) {
    // Pictures: the same names under ./images/ instead of ./gfx/, and no option button.
    ASSERT_EQ(classic::kImageFiles.size() + 1, kImageFiles.size());
    // "./gfx/" is six characters, so substr(6) leaves the bare file name: "./gfx/x.png" has to
    // pair with "./images/x.png" in the same slot. The prefix is asserted first, because without
    // it the six characters cut off would be part of some other path.
    for (std::size_t i = 0; i < classic::kImageFiles.size(); ++i) {
        std::string main = kImageFiles[i];
        ASSERT_EQ(main.rfind("./gfx/", 0), 0u);
        EXPECT_EQ(std::string(classic::kImageFiles[i]), "./images/" + main.substr(6));
    }
    // The loop stops one short of the main table's end, so its extra last entry is checked here by
    // name.
    EXPECT_STREQ(kImageFiles.back(), "./gfx/obutton.png");

    // Texts: the first thirteen slots agree except for these.
    const struct {
        std::size_t slot;
        const char* text;
        Uint8 r, g, b;
    } differences[] = {
        {kTitleText, "TIC   TAC   TOE", 255, 255, 255},
        {kOptionsTitleText, "OPTIONS", 255, 255, 255},
        {kGoBackText, "SAVE AND EXIT", 255, 255, 255},
    };
    // The classic table sets the bound; rows the main table has beyond it are not compared. Each
    // expected row starts as a copy of the main edition's, and a listed difference replaces the
    // text and colour but keeps the font. A font that differs in any slot therefore fails, even in
    // the three slots whose text differs.
    for (std::size_t slot = 0; slot < classic::kStringRows.size(); ++slot) {
        SCOPED_TRACE(slot);
        const StringRow& c = classic::kStringRows[slot];
        StringRow expected = kStringRows[slot];
        for (const auto& d : differences)
            if (d.slot == slot) expected = {d.text, expected.font, {d.r, d.g, d.b, 0}};
        EXPECT_STREQ(c.text, expected.text);
        EXPECT_EQ(c.font, expected.font);
        EXPECT_TRUE(sameColour(c.colour, expected.colour));
    }
}

// Holds one complete game as the loop sees it: the resource tables, board, turn, score, screen and
// quit flag, all handed to classicPass by pass(). Nothing is reset between two calls of pass(), so
// a test can build on the position its earlier passes left.
class ClassicGame : public ::testing::Test {
  protected:
    void SetUp() override {
        {
            // The picture paths are relative, so loading has to happen while the WorkIn object
            // lives. The inner block ends it before the test body starts.
            WorkIn in(assetDir());
            initGameResources(images, fonts, strings);
        }
        ASSERT_NE(images[kDisplay], nullptr);
        SDL_Event e;
        // Events left on SDL's queue by earlier tests would otherwise be played as part of this
        // test's first pass.
        while (SDL_PollEvent(&e)) {
        }
        initGameBoard(board);
        // A pointer of the test's own, so that a change to any other shows. Where the library
        // builds none, the pointer is not looked at (NeverChangesThePointer says it skipped).
        if (ttt_probe::canCreateCursors()) {
            // A 32 by 8 pointer takes 4 bytes a row, 32 in all. The same array serves as data and
            // mask, and SDL copies both, so it may go out of scope here.
            Uint8 bits[4 * 8] = {0xAA};
            pointer = SDL_CreateCursor(bits, bits, 32, 8, 0, 0);
            SDL_SetCursor(pointer);
        }
        // The pictures in kCurrentMark and kNextMark change places as the turn changes. A copy
        // taken before the first move keeps X's picture at hand whoever is to play.
        xPicture = copyOf(images[kCurrentMark]);
    }
    void TearDown() override {
        // When no pointer could be built this is null, which SDL_FreeCursor ignores.
        SDL_FreeCursor(pointer);  // the library's default comes back
        SDL_FreeSurface(xPicture);
        cleanUp(images, fonts, strings);
    }
    // Queues the events in order, runs the loop body once and checks that nothing is left on the
    // queue. With an empty list it still runs a pass, which is how a test gets the current screen
    // drawn. An ASSERT that fails in here leaves only this helper; the calling test goes on.
    void pass(std::initializer_list<SDL_Event> events) {
        // Each event is copied because the list's elements are const and SDL_PushEvent wants a
        // pointer it may write through. In SDL 1.2 a result of 0 means the event was queued.
        for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 0);
        classicPass(event, quit, state, stats, board, mark, images, fonts, strings);
        SDL_Event left;
        ASSERT_EQ(SDL_PollEvent(&left), 0) << "the queue must be drained";
        if (pointer != nullptr) {
            EXPECT_EQ(SDL_GetCursor(), pointer) << "the classic edition never changes the pointer";
        }
    }

    classic::ImageTable images{};
    FontTable fonts{};
    classic::StringTable strings{};
    SDL_Event event;
    bool quit = false;
    GameState state = GameState::MainMenu;
    GameStats stats;
    Board board;
    Mark mark = Mark::X;
    SDL_Cursor* pointer = nullptr;
    SDL_Surface* xPicture = nullptr;
};

TEST_F(ClassicGame, EveryStringSlotHoldsItsTextFontAndColour) {
    // Indexed by string slot, so the order matters. Only the two titles, slots 0 and 11, are set
    // at 90 points; "OPTIONS" appears twice, as a 20 point button label in slot 10 and as the
    // screen title in slot 11.
    const TextCase texts[13] = {
        {"TIC   TAC   TOE", 90, 255, 255, 255},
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
        {"OPTIONS", 90, 255, 255, 255},
        {"SAVE AND EXIT", 20, 255, 255, 255},
    };
    WorkIn in(assetDir());
    for (std::size_t i = 0; i < strings.size(); ++i) expectRenderedAs(strings[i], texts[i]);
}

TEST(ClassicResourcesFromNowhere, SixPictureErrorsAndNoSoundOrOptionButtonTried) {
    const ttt_files::TempDir temp;
    WorkIn in(temp.path());
    classic::ImageTable images{};
    FontTable fonts{};
    classic::StringTable strings{};
    const std::string errors = initCapturingErrors(images, fonts, strings);
    // The words for each missing file, run together.
    std::string expected;
    for (const char* file : classic::kImageFiles) expected += missingFileWords(file);
    EXPECT_EQ(errors, expected);
    EXPECT_NE(errors.find("./images/gbutton.png"), std::string::npos);
    EXPECT_EQ(errors.find("./gfx/"), std::string::npos);
    EXPECT_EQ(errors.find("obutton"), std::string::npos);
    EXPECT_NE(images[kDisplay], nullptr);
    for (std::size_t slot = 1; slot < images.size(); ++slot) EXPECT_EQ(images[slot], nullptr);
    for (SDL_Surface* s : strings) EXPECT_EQ(s, nullptr);
    cleanUp(images, fonts, strings);
}

// ---- The loop ---------------------------------------------------------------------------------

using namespace ttt_places;

TEST_F(ClassicGame, NeverChangesThePointer) {
    TTT_SKIP_WITHOUT_CURSORS();
    // Over the menu, into a match, over and off the board, a mark, OPTIONS (inert here): each
    // pass checks the pointer.
    pass({motion(300, 240), press(300, 240)});
    // The first motion is over the board, the press marks the middle cell, and x = 600 lies to the
    // right of the board, which is 480 wide.
    pass({motion(200, 200), press(kCellX[4], kCellY[4]), motion(600, 100)});
    pass({press(570, 280), motion(100, 100)});
    EXPECT_EQ(boardText(board), "----X----");
}

TEST_F(ClassicGame, AGameIsScoredInlineOnThePressThatFinishesIt) {
    pass({press(300, 240)});
    ASSERT_EQ(state, GameState::SPlayer);
    // X takes cells 0 and 1, O takes 3 and 4. X is then to move and needs only cell 2 for the top
    // row.
    pass({press(kCellX[0], kCellY[0]), press(kCellX[3], kCellY[3]), press(kCellX[1], kCellY[1]),
          press(kCellX[4], kCellY[4])});
    EXPECT_EQ(boardText(board), "XX-OO----");
    EXPECT_TRUE(sameArea(images[kBoardPicture], 40, 30, xPicture, 0, 0, 60, 60));
    // The winning press and the next one in the same pass: the next already plays on an empty
    // board, opened by O.
    pass({press(kCellX[2], kCellY[2]), press(kCellX[8], kCellY[8])});
    // X's win is counted for player 1 and the board is emptied, but the turn is not reset: X made
    // the fifth mark, so the press on cell 8 is O's, and X is to move after it.
    EXPECT_EQ(stats.p1Score(), 1);
    EXPECT_EQ(stats.p2Score() + stats.Tie(), 0);
    EXPECT_EQ(boardText(board), "--------O");
    EXPECT_EQ(mark, Mark::X);
}

// The button covers 480 to 660 across and 260 to 300 down. The three presses hit its middle and
// the pixels just inside two opposite corners, so a live area of any likely size would be noticed.
TEST_F(ClassicGame, OptionsIsDrawnButDoesNothing) {
    pass({press(300, 240), press(kCellX[4], kCellY[4])});
    pass({});  // draws the match screen, OPTIONS button included
    EXPECT_TRUE(sameArea(images[kDisplay], 480, 260, images[kSideButtonPicture], 0, 0, 180, 5));
    SDL_Surface* shown = copyOf(images[kDisplay]);
    const SDL_Event presses[] = {press(570, 280), press(481, 261), press(659, 299)};
    for (const SDL_Event& e : presses) {
        SDL_Event copy = e;
        ASSERT_EQ(SDL_PushEvent(&copy), 0);
    }
    classicPass(event, quit, state, stats, board, mark, images, fonts, strings);
    EXPECT_EQ(state, GameState::SPlayer);
    EXPECT_EQ(boardText(board), "----X----");
    EXPECT_TRUE(sameSurface(images[kDisplay], shown));  // not cleared for another screen
    SDL_FreeSurface(shown);
}

TEST_F(ClassicGame, ClicksOnTheMainMenuNeverChangeTheScore) {
    // X has cells 0 and 1, O has 3 and 4, so no game is finished and the score is still zero. The
    // tie added by hand gives MAIN MENU something to clear.
    pass({press(300, 240)});
    for (int cell : {0, 3, 1, 4}) pass({press(kCellX[cell], kCellY[cell])});
    stats.incTie();
    pass({press(570, 230)});  // MAIN MENU: board and score cleared
    ASSERT_EQ(state, GameState::MainMenu);
    EXPECT_EQ(boardText(board), "---------");
    EXPECT_EQ(stats.Tie(), 0);
    // None of these starts a match. The last is at the very point where a left press does, but
    // with the right button.
    pass({press(300, 285), press(100, 100), press(500, 20), press(300, 240, SDL_BUTTON_RIGHT)});
    EXPECT_EQ(stats.p1Score() + stats.p2Score() + stats.Tie(), 0);
    EXPECT_EQ(state, GameState::MainMenu);
    EXPECT_EQ(mark, Mark::X);  // the turn ran on across MAIN MENU
}

TEST_F(ClassicGame, ATieIsCountedAndQuitEndsAfterTheDrain) {
    pass({press(300, 240)});
    // X gets 0, 2, 3, 7, 8 and O gets 1, 4, 5, 6, which gives the rows XOX, XOO and OXX: full,
    // with no line for either side.
    for (int cell : {0, 1, 2, 4, 3, 5, 7, 6, 8}) pass({press(kCellX[cell], kCellY[cell])});
    EXPECT_EQ(stats.Tie(), 1);
    EXPECT_EQ(boardText(board), "---------");
    // QUIT only sets the flag, and the pass goes on to the end of the queue. Nine marks were made
    // in the tie, an odd number, so the late press on cell 0 puts down an O.
    pass({press(570, 330), press(kCellX[0], kCellY[0])});  // QUIT, then one more press
    EXPECT_TRUE(quit);
    EXPECT_EQ(boardText(board), "O--------");
}

TEST_F(ClassicGame, TheWindowCloseSetsTheQuitFlagOnEveryScreen) {
    for (GameState s : {GameState::MainMenu, GameState::SPlayer, GameState::Options}) {
        state = s;
        quit = false;
        pass({quitEvent()});
        EXPECT_TRUE(quit);
        EXPECT_EQ(state, s);
    }
}

TEST_F(ClassicGame, TheClassicOptionsScreenHasItsThreePictures) {
    // The display may still show something from an earlier test, and the whole surface is compared
    // below. Starting from black also means that anything drawn beyond the three pictures fails.
    FillWholeRect(images[kDisplay], SDL_Color{0, 0, 0, 0});
    drawOptions(images, strings);
    SDL_Surface* expected = solid(680, 360, 0, 0, 0);
    PlaceSurface(170, 10, strings[kOptionsTitleText], expected, nullptr);
    PlaceSurface(245, 310, images[kMenuButtonPicture], expected, nullptr);
    PlaceSurface(275, 315, strings[kGoBackText], expected, nullptr);
    EXPECT_TRUE(sameSurface(images[kDisplay], expected));
    SDL_FreeSurface(expected);
}

}  // namespace

#include "Fuzz.h"
#include "Input.h"
#include "classic/BoardClassic.h"
#include "classic/GRoutinesClassic.h"
#include "classic/GameResourcesClassic.h"
#include "classic/GameStatesClassic.h"
#include "classic/InputClassic.h"
#include "classic/StatsClassic.h"
#include "main/InputMain.h"

namespace {

TEST_F(ClassicGame, RandomStreamsKeepBoardPictureTurnScoresAndStateInStep) {
    SDL_Surface* o = copyOf(images[kNextMark]);
    SDL_Surface* clean = copyOf(images[kCleanBoard]);
    for (std::uint32_t seed : ttt_files::seeds({5, 6, 20261222})) {
        quit = false;
        state = GameState::MainMenu;
        stats.clearStats();
        initGameBoard(board);
        mark = Mark::X;
        if (!sameSurface(images[kCurrentMark], xPicture)) exchangeMarkImages(images.data());
        Restart(images, board, mark);
        Observed seen{board, mark, state, stats, quit, images[kBoardPicture], images[kCurrentMark]};
        fuzz(
            seed, 1500, true, seen, xPicture, o, clean,
            [&](SDL_Event e) {
                ASSERT_EQ(SDL_PushEvent(&e), 0);
                classicPass(event, quit, state, stats, board, mark, images, fonts, strings);
                if (pointer != nullptr) {
                    ASSERT_EQ(SDL_GetCursor(), pointer);
                }
            },
            [&] {
                Restart(images, board, mark);
                stats.clearStats();
                state = GameState::MainMenu;
                quit = false;
            });
        if (HasFatalFailure()) break;
    }
    SDL_FreeSurface(o);
    SDL_FreeSurface(clean);
}

}  // namespace
