// The main edition's loop, driven through Render and Logic with events pushed onto SDL's queue.
#include <gtest/gtest.h>

#include "Cursor.h"
#include "GRoutines.h"
#include "Places.h"
#include "TestSupport.h"
#include "main/CursorMain.h"
#include "main/MLComponents.h"

using namespace ttt_test;

namespace {

constexpr SDL_Color kBlack = {0, 0, 0, 0};

class LoopTest : public MainTables {
  protected:
    void SetUp() override {
        MainTables::SetUp();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        initGameBoard(board);
        one = setCursor(p1_xpm);
        two = setCursor(p2_xpm);
        GameState menu = GameState::MainMenu;
        updateCursor(motion(1, 1), mark, menu, one, two);
        defaultCursor = SDL_GetCursor();
    }
    void TearDown() override {
        GameState menu = GameState::MainMenu;
        updateCursor(motion(1, 1), mark, menu, one, two);
        SDL_FreeCursor(one);
        SDL_FreeCursor(two);
        MainTables::TearDown();
    }
    // Pushes the events and runs one drain of the queue.
    void drain(std::initializer_list<SDL_Event> events) {
        for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 0);
        Logic(event, quit, state, stats, board, mark, images, sounds, fonts, one, two);
        SDL_Event left;
        ASSERT_EQ(SDL_PollEvent(&left), 0) << "the queue must be drained";
    }
    void play(int x, int y) { drain({press(x, y)}); }

    SDL_Event event;
    bool quit = false;
    GameState state = GameState::MainMenu;
    GameStats stats;
    Board board;
    Mark mark = Mark::X;
    SDL_Cursor* one = nullptr;
    SDL_Cursor* two = nullptr;
    SDL_Cursor* defaultCursor = nullptr;
};

using namespace ttt_places;

TEST_F(LoopTest, WithNoInputLogicReturnsAtOnce) {
    drain({});
    EXPECT_FALSE(quit);
    EXPECT_EQ(state, GameState::MainMenu);
}

TEST_F(LoopTest, EventsBehindAQuitAreStillDispatched) {
    drain({quitEvent(), press(300, 240), press(240, 180)});
    EXPECT_TRUE(quit);
    EXPECT_EQ(state, GameState::SPlayer);
    EXPECT_EQ(boardText(board), "----X----");  // the match screen already had the last press
}

TEST_F(LoopTest, AStateChangeAppliesToTheNextEventOfTheSameDrain) {
    drain({press(300, 240), press(75, 60)});
    EXPECT_EQ(state, GameState::SPlayer);
    EXPECT_EQ(boardText(board), "X--------");
}

TEST_F(LoopTest, AWinIsScoredOnItsPressAndTheLoserOpensTheNextGame) {
    drain({press(300, 240)});
    for (int cell : {0, 3, 1, 4}) play(kCellX[cell], kCellY[cell]);
    SDL_Surface* beforeWin = copyOf(images[kBoardPicture]);
    play(kCellX[2], kCellY[2]);  // X completes the top row
    EXPECT_EQ(stats.p1Score(), 1);
    EXPECT_EQ(stats.p2Score(), 0);
    EXPECT_EQ(stats.Tie(), 0);
    EXPECT_EQ(boardText(board), "---------");
    EXPECT_TRUE(sameSurface(images[kBoardPicture], images[kCleanBoard]));
    EXPECT_EQ(mark, Mark::O);
    SDL_FreeSurface(beforeWin);

    Render(state, stats, images, fonts, strings);
    EXPECT_TRUE(sameArea(images[kDisplay], 0, 0, images[kCleanBoard], 0, 0, 470, 360));
}

TEST_F(LoopTest, ATieTakesNineMovesAndTheSecondPlayerOpensTheNextGame) {
    drain({press(300, 240)});
    // X O X / X O O / O X X, played in an order that never makes a line early.
    for (int cell : {0, 1, 2, 4, 3, 5, 7, 6}) play(kCellX[cell], kCellY[cell]);
    EXPECT_EQ(stats.Tie(), 0);
    play(kCellX[8], kCellY[8]);
    EXPECT_EQ(stats.Tie(), 1);
    EXPECT_EQ(stats.p1Score() + stats.p2Score(), 0);
    EXPECT_EQ(boardText(board), "---------");
    EXPECT_EQ(mark, Mark::O);
}

TEST_F(LoopTest, MainMenuResetsTheMatchAndTheTurnCarriesOver) {
    drain({press(300, 240)});
    for (int cell : {0, 3, 1, 4, 2}) play(kCellX[cell], kCellY[cell]);  // X wins
    play(kCellX[8], kCellY[8]);                                         // O opens game two
    ASSERT_EQ(mark, Mark::X);
    play(kCellX[0], kCellY[0]);
    ASSERT_EQ(mark, Mark::O);
    drain({press(570, 230)});
    EXPECT_EQ(state, GameState::MainMenu);
    EXPECT_EQ(stats.p1Score(), 0);
    EXPECT_EQ(boardText(board), "---------");

    SDL_Surface* o = copyOf(images[kCurrentMark]);
    drain({press(300, 240)});
    play(kCellX[4], kCellY[4]);
    EXPECT_EQ(boardText(board), "----O----");
    EXPECT_TRUE(sameArea(images[kBoardPicture], 210, 150, o, 0, 0, 60, 60));
    SDL_FreeSurface(o);
}

TEST_F(LoopTest, TheOptionsScreenIgnoresEveryPressAndOnlyTheCloseEndsIt) {
    drain({press(300, 240), press(75, 60)});
    drain({press(570, 280)});
    ASSERT_EQ(state, GameState::Options);
    Render(state, stats, images, fonts, strings);
    SDL_Surface* shown = copyOf(images[kDisplay]);
    drain({press(300, 320), press(200, 150), press(420, 150), press(200, 260), press(420, 260),
           press(570, 230), press(570, 330), press(75, 60), press(240, 180),
           press(300, 320, SDL_BUTTON_RIGHT), motion(100, 100), release(300, 320)});
    EXPECT_EQ(state, GameState::Options);
    EXPECT_FALSE(quit);
    EXPECT_EQ(boardText(board), "X--------");
    Render(state, stats, images, fonts, strings);
    EXPECT_TRUE(sameSurface(images[kDisplay], shown));
    drain({quitEvent()});
    EXPECT_TRUE(quit);
    SDL_FreeSurface(shown);
}

TEST_F(LoopTest, NoGameIsScoredOffTheMatchScreen) {
    setBoard(board, "XXXOO----");  // cannot arise in play; shows who scores
    drain({press(10, 10), press(300, 320, SDL_BUTTON_RIGHT)});
    EXPECT_EQ(stats.p1Score(), 0);
    EXPECT_EQ(boardText(board), "XXXOO----");
}

TEST_F(LoopTest, RenderDrawsTheCurrentScreen) {
    FillWholeRect(images[kDisplay], kBlack);
    Render(state, stats, images, fonts, strings);
    EXPECT_TRUE(sameArea(images[kDisplay], 245, 230, images[kMenuButtonPicture], 0, 0, 20, 5));
    state = GameState::SPlayer;
    Render(state, stats, images, fonts, strings);
    EXPECT_TRUE(sameArea(images[kDisplay], 0, 0, images[kBoardPicture], 0, 0, 470, 360));
    EXPECT_TRUE(sameArea(images[kDisplay], 480, 210, images[kSideButtonPicture], 0, 0, 180, 5));
    // The tie number stands at (565, 135).
    bool lit = false;
    for (int y = 135; y < 160; ++y)
        for (int x = 565; x < 580; ++x)
            lit |= !sameColour(colourAt(images[kDisplay], x, y), kBlack);
    EXPECT_TRUE(lit);
}

// ---- The pointer through the loop --------------------------------------------------------

class LoopPointerTest : public LoopTest {
  protected:
    void SetUp() override {
        TTT_SKIP_WITHOUT_CURSORS();
        LoopTest::SetUp();
    }
};

TEST_F(LoopPointerTest, ThePointerShowsThePlayerToMoveWithoutMotion) {
    drain({press(300, 240)});
    EXPECT_EQ(SDL_GetCursor(), one);  // the menu button lies inside the board area
    play(240, 180);
    EXPECT_EQ(SDL_GetCursor(), two);
    play(240, 180);  // occupied: the same player stays to move
    EXPECT_EQ(SDL_GetCursor(), two);
    play(75, 60);
    EXPECT_EQ(SDL_GetCursor(), one);
    drain({motion(600, 100)});
    EXPECT_EQ(SDL_GetCursor(), defaultCursor);
    drain({motion(0, 100)});
    EXPECT_EQ(SDL_GetCursor(), defaultCursor);
}

TEST_F(LoopPointerTest, AStateChangeAppliesToThePointerOfTheNextEventOfTheSameDrain) {
    drain({press(300, 240), press(75, 60)});
    EXPECT_EQ(SDL_GetCursor(), two);  // O is to move, the pointer is over the board
}

TEST_F(LoopPointerTest, AfterAWinTheLoserIsShownWithoutMotion) {
    drain({press(300, 240)});
    for (int cell : {0, 3, 1, 4, 2}) play(kCellX[cell], kCellY[cell]);  // X wins
    EXPECT_EQ(stats.p1Score(), 1);
    EXPECT_EQ(SDL_GetCursor(), two);
}

TEST_F(LoopPointerTest, MainMenuAndOptionsShowTheDefaultOnTheirOwnPress) {
    drain({press(300, 240), press(75, 60)});
    drain({press(570, 230)});
    ASSERT_EQ(state, GameState::MainMenu);
    EXPECT_EQ(SDL_GetCursor(), defaultCursor);
    drain({press(300, 240)});
    EXPECT_EQ(SDL_GetCursor(), two);  // the turn carried over
    drain({press(570, 280)});
    ASSERT_EQ(state, GameState::Options);
    EXPECT_EQ(SDL_GetCursor(), defaultCursor);
    drain({motion(75, 60), press(240, 180), motion(200, 200)});
    EXPECT_EQ(SDL_GetCursor(), defaultCursor);
}

}  // namespace
