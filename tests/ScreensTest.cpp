// The main menu, the match screen, the player-versus-computer screen and the options screen,
// driven through their input routines with single events.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "Cursor.h"
#include "GRoutines.h"
#include "GameStates.h"
#include "Input.h"
#include "Stats.h"
#include "TestSupport.h"
#include "main/BoardMain.h"
#include "main/CursorMain.h"
#include "main/GameStatesMain.h"
#include "main/InputMain.h"
#include "main/StatsMain.h"

using namespace ttt_test;

namespace {

constexpr SDL_Color kBlack = {0, 0, 0, 0};

class ScreenTest : public MainTables {
  protected:
    void SetUp() override {
        MainTables::SetUp();
        initGameBoard(board);
        xPicture = copyOf(images[kCurrentMark]);
        oPicture = copyOf(images[kNextMark]);
        one = setCursor(p1_xpm);
        two = setCursor(p2_xpm);
        Mix_HaltChannel(-1);
    }
    void TearDown() override {
        GameState menu = GameState::MainMenu;
        updateCursor(motion(1, 1), mark, menu, one, two);
        SDL_FreeCursor(one);
        SDL_FreeCursor(two);
        SDL_FreeSurface(xPicture);
        SDL_FreeSurface(oPicture);
        MainTables::TearDown();
    }
    void match(const SDL_Event& e) {
        logicSPlayer(e, state, quit, images, sounds, board, mark, stats, one, two);
    }
    // The sound that is playing now, or null.
    Mix_Chunk* playing() {
        for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
            if (Mix_Playing(c)) return Mix_GetChunk(c);
        return nullptr;
    }
    bool pictureShows(SDL_Surface* mark, int x, int y) {
        return sameArea(images[kBoardPicture], x, y, mark, 0, 0, mark->w, mark->h);
    }

    Board board;
    Mark mark = Mark::X;
    GameState state = GameState::SPlayer;
    bool quit = false;
    GameStats stats;
    SDL_Cursor* one = nullptr;
    SDL_Cursor* two = nullptr;
    SDL_Surface* xPicture = nullptr;
    SDL_Surface* oPicture = nullptr;
};

// ---- Main menu ------------------------------------------------------------------------------

TEST_F(ScreenTest, MainMenuButtonsReactOnlyToLeftPressesStrictlyInside) {
    const struct {
        SDL_Event event;
        GameState state;
        bool quit;
    } cases[] = {
        {press(246, 231), GameState::SPlayer, false},
        {press(435, 259), GameState::SPlayer, false},
        {press(245, 240), GameState::MainMenu, false},
        {press(300, 230), GameState::MainMenu, false},
        {press(436, 240), GameState::MainMenu, false},
        {press(300, 260), GameState::MainMenu, false},
        {press(300, 285), GameState::MainMenu, false},  // "PLAYER VS COMPUTER" has no rectangle
        {press(300, 240, SDL_BUTTON_RIGHT), GameState::MainMenu, false},
        {press(300, 240, SDL_BUTTON_MIDDLE), GameState::MainMenu, false},
        {release(300, 240), GameState::MainMenu, false},
        {motion(300, 240), GameState::MainMenu, false},
        {press(300, 320), GameState::MainMenu, true},
        {press(246, 311), GameState::MainMenu, true},
        {press(245, 320), GameState::MainMenu, false},
        {release(300, 320), GameState::MainMenu, false},
        {press(300, 320, SDL_BUTTON_RIGHT), GameState::MainMenu, false},
        {press(100, 50), GameState::MainMenu, false},
        {press(340, 265), GameState::MainMenu, false},  // between two buttons
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.event.type) << " at " << c.event.button.x << "," << c.event.button.y);
        GameState s = GameState::MainMenu;
        bool q = false;
        logicMainMenu(c.event, s, q);
        EXPECT_EQ(s, c.state);
        EXPECT_EQ(q, c.quit);
    }
}

TEST_F(ScreenTest, MainMenuDrawsTheSameEveryTime) {
    FillWholeRect(images[kDisplay], kBlack);
    drawMainMenu(images, strings);
    SDL_Surface* first = copyOf(images[kDisplay]);
    drawMainMenu(images, strings);
    EXPECT_TRUE(sameSurface(first, images[kDisplay]));
    // The three button pictures stand at their places.
    for (int y : {230, 270, 310})
        EXPECT_TRUE(sameArea(images[kDisplay], 245, y, images[kMenuButtonPicture], 0, 0, 10, 5));
    SDL_FreeSurface(first);
}

// ---- Match: where a press lands -------------------------------------------------------------

struct ZoneCase {
    int x, y;
    int cell;  // 0..8 row-major, or -1 for none
};

TEST_F(ScreenTest, EveryEdgeOfThePressZones) {
    const ZoneCase cases[] = {
        {1, 1, 0},      {149, 50, 0},  {150, 50, 1},  {329, 119, 1},  {330, 50, 2},
        {479, 1, 2},    {1, 120, 3},   {149, 239, 3}, {150, 120, 4},  {334, 200, 4},
        {335, 200, 5},  {479, 239, 5}, {1, 240, 6},   {144, 300, 6},  {145, 300, 7},
        {339, 359, 7},  {340, 300, 8}, {459, 359, 8}, {460, 300, -1}, {470, 300, -1},
        {479, 359, -1}, {0, 50, -1},   {50, 0, -1},   {480, 230, -1}, {480, 50, -1},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "press at " << c.x << "," << c.y);
        initGameBoard(board);
        mark = Mark::X;
        match(press(c.x, c.y));
        std::string expected = "---------";
        if (c.cell >= 0) expected[c.cell] = 'X';
        EXPECT_EQ(boardText(board), expected);
        EXPECT_EQ(state, GameState::SPlayer);
        EXPECT_FALSE(quit);
        if (c.cell >= 0) {
            EXPECT_EQ(mark, Mark::O);
            EXPECT_TRUE(
                pictureShows(xPicture, kDrawingPoints[c.cell].row, kDrawingPoints[c.cell].column));
            // Put the X picture back in slot 4 for the next case.
            exchangeMarkImages(images.data());
            Restart(images, board);
        } else {
            EXPECT_EQ(mark, Mark::X);
        }
    }
}

TEST_F(ScreenTest, SideButtonZones) {
    enum Effect { None, Menu, Options, Quit };
    const struct {
        int x, y;
        Effect effect;
    } cases[] = {
        {481, 211, Menu}, {659, 249, Menu}, {480, 230, None},    {660, 230, None},
        {570, 210, None}, {570, 250, None}, {481, 261, Options}, {659, 299, Options},
        {570, 260, None}, {570, 300, None}, {481, 311, Quit},    {659, 349, Quit},
        {570, 310, None}, {570, 350, None}, {600, 100, None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "press at " << c.x << "," << c.y);
        state = GameState::SPlayer;
        quit = false;
        match(press(c.x, c.y));
        EXPECT_EQ(state, c.effect == Menu      ? GameState::MainMenu
                         : c.effect == Options ? GameState::Options
                                               : GameState::SPlayer);
        EXPECT_EQ(quit, c.effect == Quit);
    }
}

TEST_F(ScreenTest, OnlyALeftPressOnAFreeCellPlacesAMark) {
    setBoard(board, "X--------");
    PlaceSurface(40, 30, images[kCurrentMark], images[kBoardPicture], nullptr);
    SDL_Surface* before = copyOf(images[kBoardPicture]);
    const SDL_Event events[] = {
        press(50, 50),  // occupied
        press(200, 50, SDL_BUTTON_RIGHT),
        press(200, 50, SDL_BUTTON_MIDDLE),
        release(200, 50),
        motion(200, 50),
        keyDown(),
        // Side buttons react to nothing but a left press either.
        press(570, 230, SDL_BUTTON_RIGHT),
        release(570, 280),
        motion(570, 330),
    };
    for (const SDL_Event& e : events) {
        SCOPED_TRACE(int(e.type));
        match(e);
        EXPECT_EQ(boardText(board), "X--------");
        EXPECT_EQ(mark, Mark::X);
        EXPECT_EQ(state, GameState::SPlayer);
        EXPECT_FALSE(quit);
        EXPECT_EQ(playing(), nullptr);
        EXPECT_TRUE(sameSurface(images[kBoardPicture], before));
        EXPECT_TRUE(sameSurface(images[kCurrentMark], xPicture));
    }
    SDL_FreeSurface(before);
}

TEST_F(ScreenTest, PlacedMarksAlternatePictureAndSound) {
    SDL_Surface* slot4 = images[kCurrentMark];
    SDL_Surface* slot5 = images[kNextMark];
    match(press(240, 180));
    EXPECT_EQ(boardText(board), "----X----");
    EXPECT_TRUE(pictureShows(xPicture, 210, 150));
    EXPECT_EQ(playing(), sounds[kXSound]);
    EXPECT_EQ(mark, Mark::O);
    // The slots keep their handles; their contents changed places.
    EXPECT_EQ(images[kCurrentMark], slot4);
    EXPECT_EQ(images[kNextMark], slot5);
    EXPECT_TRUE(sameSurface(images[kCurrentMark], oPicture));
    EXPECT_TRUE(sameSurface(images[kNextMark], xPicture));

    Mix_HaltChannel(-1);
    match(press(60, 60));
    EXPECT_EQ(boardText(board), "O---X----");
    EXPECT_TRUE(pictureShows(oPicture, 40, 30));
    EXPECT_EQ(playing(), sounds[kOSound]);
    EXPECT_EQ(mark, Mark::X);
    EXPECT_TRUE(sameSurface(images[kCurrentMark], xPicture));
}

TEST_F(ScreenTest, ThePointerShowsTheMarkBeingPlacedDuringTheClick) {
    TTT_SKIP_WITHOUT_CURSORS();
    SDL_SetCursor(two);  // whatever was shown before
    processClick(press(240, 180), state, board, images, sounds, mark, Position{1, 1},
                 Position{210, 150}, one, two);
    EXPECT_EQ(SDL_GetCursor(), one);  // the placed mark's pointer; the loop then shows O's
    EXPECT_EQ(mark, Mark::O);
}

TEST_F(ScreenTest, MainMenuClearsBoardPictureAndScoresButKeepsTheTurn) {
    match(press(60, 60));  // X
    stats.incP1Score();
    stats.incTie();
    ASSERT_EQ(mark, Mark::O);
    match(press(570, 230));
    EXPECT_EQ(state, GameState::MainMenu);
    EXPECT_EQ(boardText(board), "---------");
    EXPECT_TRUE(sameSurface(images[kBoardPicture], images[kCleanBoard]));
    EXPECT_EQ(stats.p1Score() + stats.p2Score() + stats.Tie(), 0);
    EXPECT_EQ(mark, Mark::O);
    EXPECT_TRUE(sameSurface(images[kCurrentMark], oPicture));
    EXPECT_TRUE(sameColour(colourAt(images[kDisplay], 600, 100), kBlack));
    EXPECT_TRUE(sameColour(colourAt(images[kDisplay], 100, 100), kBlack));
}

TEST_F(ScreenTest, OptionsKeepsTheMatch) {
    match(press(60, 60));
    stats.incP2Score();
    drawSPlayer(images, strings);
    match(press(570, 280));
    EXPECT_EQ(state, GameState::Options);
    EXPECT_EQ(boardText(board), "X--------");
    EXPECT_EQ(stats.p2Score(), 1);
    EXPECT_EQ(mark, Mark::O);
    EXPECT_TRUE(pictureShows(xPicture, 40, 30));
    EXPECT_TRUE(sameColour(colourAt(images[kDisplay], 100, 100), kBlack));
}

// ---- Match: drawing ----------------------------------------------------------------------

// The panel of a 470x360 board picture, and what is left of it for another size.
TEST_F(ScreenTest, ThePanelMovesWithTheBoardPictureSize) {
    drawSPlayer(images, strings);
    EXPECT_TRUE(sameArea(images[kDisplay], 0, 0, images[kBoardPicture], 0, 0, 470, 360));
    for (int y : {210, 260, 310})
        EXPECT_TRUE(sameArea(images[kDisplay], 480, y, images[kSideButtonPicture], 0, 0, 180, 8));

    SDL_Surface* board470 = images[kBoardPicture];
    images[kBoardPicture] = solid(400, 300, 90, 10, 10);
    drawSPlayer(images, strings);
    // W = 400, H = 300: the buttons' top-left corners at (410, 150), (410, 200), (410, 250).
    for (int y : {150, 200, 250})
        EXPECT_TRUE(sameArea(images[kDisplay], 410, y, images[kSideButtonPicture], 0, 0, 180, 8))
            << y;
    EXPECT_TRUE(sameColour(colourAt(images[kDisplay], 405, 200), kBlack));
    SDL_FreeSurface(images[kBoardPicture]);
    images[kBoardPicture] = board470;
}

TEST_F(ScreenTest, WithoutABoardPictureThePanelStaysWhereTheButtonsReact) {
    drawSPlayer(images, strings);
    drawGameStats(stats, images, fonts);
    SDL_Surface* nominal = copyOf(images[kDisplay]);
    SDL_Surface* board470 = images[kBoardPicture];
    images[kBoardPicture] = nullptr;

    drawSPlayer(images, strings);
    drawGameStats(stats, images, fonts);
    EXPECT_TRUE(sameArea(images[kDisplay], 470, 0, nominal, 470, 0, 210, 360));
    EXPECT_TRUE(sameColour(colourAt(images[kDisplay], 100, 100), kBlack));

    // Play goes on: the press still marks the board, and MAIN MENU still resets it.
    match(press(240, 180));
    EXPECT_EQ(boardText(board), "----X----");
    match(press(570, 230));
    EXPECT_EQ(boardText(board), "---------");
    EXPECT_EQ(state, GameState::MainMenu);
    images[kBoardPicture] = board470;
    SDL_FreeSurface(nominal);
}

TEST_F(ScreenTest, AMissingMarkPictureTravelsWithTheTurn) {
    SDL_FreeSurface(images[kCurrentMark]);
    images[kCurrentMark] = nullptr;  // no X picture
    SDL_Surface* o = images[kNextMark];
    SDL_Surface* before = copyOf(images[kBoardPicture]);

    match(press(60, 60));  // X: nothing to draw, but the move counts
    EXPECT_EQ(boardText(board), "X--------");
    EXPECT_EQ(playing(), sounds[kXSound]);
    EXPECT_EQ(mark, Mark::O);
    EXPECT_TRUE(sameSurface(images[kBoardPicture], before));
    EXPECT_EQ(images[kCurrentMark], o);  // slot 4 holds the picture of the player to move
    EXPECT_EQ(images[kNextMark], nullptr);

    Mix_HaltChannel(-1);
    match(press(240, 60));  // O is drawn
    EXPECT_EQ(boardText(board), "XO-------");
    EXPECT_TRUE(pictureShows(oPicture, 210, 30));
    EXPECT_EQ(playing(), sounds[kOSound]);
    EXPECT_EQ(images[kCurrentMark], nullptr);
    EXPECT_EQ(images[kNextMark], o);
    SDL_FreeSurface(before);
}

// ---- Player versus computer, called directly -----------------------------------------------

TEST_F(ScreenTest, PlayerVsComputerButtons) {
    enum Effect { None, Menu, Repaint, Quit };
    const struct {
        SDL_Event event;
        Effect effect;
    } cases[] = {
        {press(481, 211), Menu},    {press(659, 249), Menu},
        {press(480, 230), None},    {press(570, 210), None},
        {press(570, 255), None},    {press(570, 305), None},
        {press(570, 280), Repaint}, {press(570, 330), Quit},
        {press(100, 100), None},    {press(570, 230, SDL_BUTTON_RIGHT), None},
        {release(570, 280), None},  {motion(570, 330), None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.event.type) << " at " << c.event.button.x << "," << c.event.button.y);
        setBoard(board, "XO-------");
        GameState s = GameState::MPlayer;
        bool q = false;
        FillWholeRect(images[kDisplay], SDL_Color{1, 2, 3, 0});
        logicMPlayer(c.event, s, q, images, strings, board);
        EXPECT_EQ(s, c.effect == Menu ? GameState::MainMenu : GameState::MPlayer);
        EXPECT_EQ(q, c.effect == Quit);
        EXPECT_EQ(boardText(board),
                  c.effect == Menu || c.effect == Repaint ? "---------" : "XO-------");
        if (c.effect == Menu) {
            // Black, with the menu painted over it.
            EXPECT_TRUE(sameColour(colourAt(images[kDisplay], 5, 350), kBlack));
            EXPECT_TRUE(
                sameArea(images[kDisplay], 245, 310, images[kMenuButtonPicture], 0, 0, 10, 5));
        } else if (c.effect == Repaint) {
            EXPECT_TRUE(sameArea(images[kDisplay], 0, 0, images[kBoardPicture], 0, 0, 470, 360));
            EXPECT_TRUE(sameColour(colourAt(images[kDisplay], 600, 5), SDL_Color{1, 2, 3, 0}));
        } else {
            EXPECT_TRUE(sameColour(colourAt(images[kDisplay], 5, 350), SDL_Color{1, 2, 3, 0}));
        }
    }
    EXPECT_EQ(mark, Mark::X);
}

TEST_F(ScreenTest, PlayerVsComputerPanelNamesTheComputer) {
    FillWholeRect(images[kDisplay], kBlack);
    drawMPlayer(images, strings);
    // "COMPUTER" where the match screen has "PLAYER  2"; nothing drawn over the board's place.
    SDL_Surface* expected = solid(680, 360, 0, 0, 0);
    PlaceSurface(535, 55, strings[kComputerText], expected, nullptr);
    EXPECT_TRUE(sameArea(images[kDisplay], 535, 55, expected, 535, 55, strings[kComputerText]->w,
                         strings[kComputerText]->h));
    EXPECT_TRUE(sameColour(colourAt(images[kDisplay], 100, 100), kBlack));
    SDL_FreeSurface(expected);

    // A board picture under 355 pixels high puts "PLAYER  1" partly above the window's top edge.
    SDL_Surface* board470 = images[kBoardPicture];
    images[kBoardPicture] = solid(470, 340, 0, 0, 0);
    FillWholeRect(images[kDisplay], kBlack);
    drawMPlayer(images, strings);
    SDL_Surface* label = strings[kPlayer1Text];
    SDL_Surface* clipped = solid(label->w, label->h, 0, 0, 0);
    PlaceSurface(0, 0, label, clipped, nullptr);
    EXPECT_TRUE(sameArea(images[kDisplay], 535, 0, clipped, 0, 15, label->w, label->h - 15));
    SDL_FreeSurface(clipped);
    SDL_FreeSurface(images[kBoardPicture]);
    images[kBoardPicture] = board470;
}

// ---- Options ----------------------------------------------------------------------------------

TEST_F(ScreenTest, OptionsScreenShowsItsButtonsTheSameEveryFrame) {
    FillWholeRect(images[kDisplay], kBlack);
    drawOptions(images, strings);
    SDL_Surface* first = copyOf(images[kDisplay]);
    for (const auto& at : {std::pair<int, int>{360, 140}, {130, 140}, {130, 250}, {360, 250}})
        EXPECT_TRUE(sameArea(images[kDisplay], at.first + 2, at.second + 12, images[kOptionPicture],
                             2, 12, 20, 6));
    EXPECT_TRUE(sameArea(images[kDisplay], 245, 310, images[kMenuButtonPicture], 0, 0, 40, 5));
    drawOptions(images, strings);
    EXPECT_TRUE(sameSurface(first, images[kDisplay]));
    SDL_FreeSurface(first);
}

}  // namespace
