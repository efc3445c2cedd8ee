// The score record, scoring a finished game, and drawing the three numbers.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <tuple>

#include "Board.h"
#include "GRoutines.h"
#include "Stats.h"
#include "TestSupport.h"
#include "main/BoardMain.h"
#include "main/StatsMain.h"

using namespace ttt_test;

namespace {

// Checks the score record in three stages: the counters by themselves, a finished game turned into
// a score by updateGameStats, and the numbers put on the display by drawGameStats. The scoring and
// drawing tests work on the image and font tables that come with MainTables, so a test that swaps
// an entry puts the old one back before it ends. Expected pictures are built here from the same
// font and compared with the display as a whole, so a stray mark fails a test as surely as a
// missing number.
TEST(GameStatsRecord, StartsAtZeroCountsWrapsAndClears) {
    GameStats stats;
    EXPECT_EQ(stats.p1Score(), 0);
    EXPECT_EQ(stats.p2Score(), 0);
    EXPECT_EQ(stats.Tie(), 0);
    for (int i = 0; i < 255; ++i) stats.incP1Score();
    stats.incP2Score();
    stats.incTie();
    stats.incTie();
    EXPECT_EQ(stats.p1Score(), 255);
    EXPECT_EQ(stats.p2Score(), 1);
    EXPECT_EQ(stats.Tie(), 2);
    // One more win after 255 takes the count back to 0. The clear below therefore proves nothing
    // for player 1, and only the other two counts are asked after it.
    stats.incP1Score();
    EXPECT_EQ(stats.p1Score(), 0);
    stats.clearStats();
    EXPECT_EQ(stats.p2Score(), 0);
    EXPECT_EQ(stats.Tie(), 0);
}

class ScoringTest : public MainTables {};

TEST_F(ScoringTest, AFinishedGameIsCountedOnceAndRestarted) {
    const struct {
        const char* cells;
        SDL_Event event;
        int p1, p2, ties;  // expected change
    } cases[] = {
        {"XXXOO----", press(10, 10), 1, 0, 0},
        {"OOOXX-X--", press(600, 10), 0, 1, 0},  // where the press happened is not looked at
        {"XOXXOOOXX", press(10, 10), 0, 0, 1},
        {"XOXOXOXOX", press(10, 10), 1, 0, 0},  // full, but the last mark made a line: a win
        {"XXXOOO---", press(10, 10), 1, 0, 0},  // X's line is asked for first
        {"XX-OO----", press(10, 10), 0, 0, 0},
        {"XXXOO----", press(10, 10, SDL_BUTTON_RIGHT), 0, 0, 0},
        {"XXXOO----", release(10, 10), 0, 0, 0},
        {"XOXXOOOXX", motion(10, 10), 0, 0, 0},
        {"XOXXOOOXX", keyDown(), 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cells << " event " << int(c.event.type));
        GameStats stats;
        // The rows that do not score for player 2 expect 1 here, and "OOOXX-X--" expects 2.
        stats.incP2Score();  // a non-zero start, so a clear would show
        Board board;
        setBoard(board, c.cells);
        // A mark drawn on the board picture makes it differ from the clean one. Without it the
        // picture comparison below would also succeed for a game that was not restarted.
        PlaceSurface(40, 30, images[kCurrentMark], images[kBoardPicture], nullptr);
        updateGameStats(c.event, board, images, fonts, stats);
        EXPECT_EQ(stats.p1Score(), c.p1);
        EXPECT_EQ(stats.p2Score(), 1 + c.p2);
        EXPECT_EQ(stats.Tie(), c.ties);
        // A row expects at most one point, so the sum is 1 for a counted game and 0 otherwise. The
        // same flag says whether the cells and the picture must have been wiped.
        const bool counted = c.p1 + c.p2 + c.ties > 0;
        EXPECT_EQ(boardText(board), counted ? "---------" : c.cells);
        EXPECT_EQ(sameSurface(images[kBoardPicture], images[kCleanBoard]), counted);
        // Rows that are not counted leave their marks behind, so the shared picture is reset
        // before the next row.
        Restart(images, board);
    }
}

class DrawStatsTest : public MainTables {
  protected:
    void drawOnBlack(GameStats& stats) {
        FillWholeRect(images[kDisplay], SDL_Color{0, 0, 0, 0});
        drawGameStats(stats, images, fonts);
    }
};

TEST_F(DrawStatsTest, NumbersStandUnderTheirLabelsForAnyBoardSize) {
    GameStats stats;
    // 255 is the widest number a count can reach, so the three-digit case is covered along with
    // two single digits.
    for (int i = 0; i < 255; ++i) stats.incP1Score();
    stats.incP2Score();
    drawOnBlack(stats);
    // Only the three numbers: checked one by one by masking the other two.
    SDL_Surface* expected = solid(680, 360, 0, 0, 0);
    const struct {
        const char* text;
        int x, y;
    } nominal[] = {{"255", 565, 30}, {"1", 565, 80}, {"0", 565, 135}};
    for (const auto& n : nominal) {
        SDL_Surface* r =
            TTF_RenderText_Solid(fonts[kTextFont], n.text, SDL_Color{255, 255, 255, 0});
        PlaceSurface(static_cast<short>(n.x), static_cast<short>(n.y), r, expected, nullptr);
        SDL_FreeSurface(r);
    }
    EXPECT_TRUE(sameSurface(images[kDisplay], expected));
    SDL_FreeSurface(expected);

    // W = 420, H = 340: the numbers move with the picture.
    SDL_Surface* board470 = images[kBoardPicture];
    // The smaller picture only lends its size: the expected places move 50 left and 20 up, as from
    // (565, 30) to (515, 10).
    images[kBoardPicture] = solid(420, 340, 0, 0, 0);
    GameStats zero;
    // The numbers of the first drawing are still on the display and would spoil the comparison.
    FillWholeRect(images[kDisplay], SDL_Color{0, 0, 0, 0});
    zero.incTie();
    drawGameStats(zero, images, fonts);
    SDL_Surface* moved = solid(680, 360, 0, 0, 0);
    for (const auto& n : {std::make_tuple("0", 515, 10), std::make_tuple("0", 515, 60),
                          std::make_tuple("1", 515, 115)}) {
        SDL_Surface* r =
            TTF_RenderText_Solid(fonts[kTextFont], std::get<0>(n), SDL_Color{255, 255, 255, 0});
        PlaceSurface(static_cast<short>(std::get<1>(n)), static_cast<short>(std::get<2>(n)), r,
                     moved, nullptr);
        SDL_FreeSurface(r);
    }
    EXPECT_TRUE(sameSurface(images[kDisplay], moved));
    SDL_FreeSurface(moved);
    SDL_FreeSurface(images[kBoardPicture]);
    images[kBoardPicture] = board470;
}

TEST_F(DrawStatsTest, AfterTheWrapZeroIsShown) {
    GameStats stats;
    // 256 steps run through 255 and back to 0, so all three rows must read "0" and one rendered
    // text serves for them all.
    for (int i = 0; i < 256; ++i) stats.incTie();
    FillWholeRect(images[kDisplay], SDL_Color{0, 0, 0, 0});
    drawGameStats(stats, images, fonts);
    SDL_Surface* expected = solid(680, 360, 0, 0, 0);
    SDL_Surface* r = TTF_RenderText_Solid(fonts[kTextFont], "0", SDL_Color{255, 255, 255, 0});
    for (int y : {30, 80, 135}) PlaceSurface(565, static_cast<short>(y), r, expected, nullptr);
    EXPECT_TRUE(sameSurface(images[kDisplay], expected));
    SDL_FreeSurface(r);
    SDL_FreeSurface(expected);
}

TEST_F(DrawStatsTest, WithoutTheTextFontNothingIsDrawn) {
    GameStats stats;
    TTF_Font* font = fonts[kTextFont];
    fonts[kTextFont] = nullptr;
    FillWholeRect(images[kDisplay], SDL_Color{0, 0, 0, 0});
    drawGameStats(stats, images, fonts);
    SDL_Surface* black = solid(680, 360, 0, 0, 0);
    EXPECT_TRUE(sameSurface(images[kDisplay], black));
    SDL_FreeSurface(black);
    // The table gets its font back, since the pointer was only taken out for this test.
    fonts[kTextFont] = font;
}

}  // namespace
