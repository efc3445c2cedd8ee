// The board, the marks and the tests for a win and a tie.
#include <gtest/gtest.h>

#include "Board.h"
#include "GRoutines.h"
#include "Input.h"
#include "Mark.h"
#include "TestSupport.h"
#include "classic/BoardClassic.h"
#include "classic/GRoutinesClassic.h"
#include "classic/GameResourcesClassic.h"
#include "classic/GameStatesClassic.h"
#include "classic/InputClassic.h"
#include "classic/StatsClassic.h"
#include "main/BoardMain.h"
#include "main/InputMain.h"

using namespace ttt_test;

namespace {

struct BoardCase {
    const char* cells;
    bool xWins, oWins, tie, full;
};

// Every line of each mark, a few non-lines, full boards with and without a line, and the
// impossible board with a line of each.
const BoardCase kBoards[] = {
    {"---------", false, false, false, false},
    {"XXX------", true, false, false, false},
    {"---XXX---", true, false, false, false},
    {"------XXX", true, false, false, false},
    {"X--X--X--", true, false, false, false},
    {"-X--X--X-", true, false, false, false},
    {"--X--X--X", true, false, false, false},
    {"X---X---X", true, false, false, false},
    {"--X-X-X--", true, false, false, false},
    {"OOO------", false, true, false, false},
    {"------OOO", false, true, false, false},
    {"--O--O--O", false, true, false, false},
    {"O---O---O", false, true, false, false},
    {"--O-O-O--", false, true, false, false},
    {"XX-OO----", false, false, false, false},
    {"XOX------", false, false, false, false},
    {"XOXXOOOXX", false, false, true, true},  // full, no line: a tie
    {"XXOOOXXOX", false, false, true, true},
    {"XOXOXOXOX", true, false, false, true},  // full and the last mark made a line: a win
    {"XXXOOXOOX", true, false, false, true},
    {"OXXOXXOOX", true, true, false, true},  // cannot arise in play: both lines, no tie
    {"XXXOOO---", true, true, false, false},
    {"XOXOXO-X-", false, false, false, false},  // one cell short of full
};

TEST(Rules, WinTieAndFullOverATableOfBoards) {
    for (const BoardCase& c : kBoards) {
        Board board;
        setBoard(board, c.cells);
        SCOPED_TRACE(c.cells);
        EXPECT_EQ(checkVictory(board, Mark::X), c.xWins);
        EXPECT_EQ(checkVictory(board, Mark::O), c.oWins);
        EXPECT_EQ(checkTie(board), c.tie);
        EXPECT_EQ(isFull(board), c.full);
        EXPECT_EQ(boardText(board), std::string(c.cells)) << "the tests must not change the board";
    }
}

TEST(Rules, EmptyLinesCountForTheEmptyMark) {
    Board board;
    initGameBoard(board);
    EXPECT_TRUE(checkVictory(board, Mark::Empty));
    setBoard(board, "XO-OX-XO-");  // the right column is still empty
    EXPECT_TRUE(checkVictory(board, Mark::Empty));
    setBoard(board, "XOXOXOOXO");
    EXPECT_FALSE(checkVictory(board, Mark::Empty));
}

TEST(Rules, InitGameBoardEmptiesEveryCell) {
    Board board;
    setBoard(board, "XOXOXOOXO");
    initGameBoard(board);
    EXPECT_EQ(boardText(board), "---------");
}

TEST(Rules, ChangeMarkAlternatesAndRecoversFromEmpty) {
    const struct {
        Mark from, to;
    } cases[] = {{Mark::X, Mark::O}, {Mark::O, Mark::X}, {Mark::Empty, Mark::X}};
    for (const auto& c : cases) {
        Mark m = c.from;
        changeMark(m);
        EXPECT_EQ(m, c.to);
    }
    Mark m = Mark::O;
    setMark(m);
    EXPECT_EQ(m, Mark::X);
}

TEST(Rules, PositionsAddressRowThenColumn) {
    static_assert(sizeof(Position) == 4, "two 16-bit fields");
    static_assert(sizeof(classic::Position) == 2, "two 8-bit fields");
    Board board;
    initGameBoard(board);
    updateGameBoard(board, Position{1, 2}, Mark::O);
    EXPECT_EQ(boardText(board), "-----O---");
    EXPECT_FALSE(isEmpty(board, Position{1, 2}));
    EXPECT_TRUE(isEmpty(board, Position{2, 1}));

    updateGameBoard(board, classic::Position{2, 0}, Mark::X);
    EXPECT_EQ(boardText(board), "-----OX--");
    EXPECT_FALSE(isEmpty(board, classic::Position{2, 0}));
    // No test of what the cell held: an occupied cell is simply overwritten.
    updateGameBoard(board, Position{1, 2}, Mark::X);
    EXPECT_EQ(boardText(board), "-----XX--");
}

class RestartTest : public MainTables {};

TEST_F(RestartTest, EmptiesTheBoardAndRestoresThePictureButKeepsTheTurn) {
    Board board;
    setBoard(board, "XXXOO----");
    PlaceSurface(40, 30, images[kCurrentMark], images[kBoardPicture], nullptr);
    ASSERT_FALSE(sameSurface(images[kBoardPicture], images[kCleanBoard]));
    SDL_Surface* current = images[kCurrentMark];
    const SDL_Color currentColour = colourAt(current, 30, 30);

    Restart(images, board);
    EXPECT_EQ(boardText(board), "---------");
    EXPECT_TRUE(sameSurface(images[kBoardPicture], images[kCleanBoard]));
    EXPECT_EQ(images[kCurrentMark], current);
    EXPECT_TRUE(sameColour(colourAt(images[kCurrentMark], 30, 30), currentColour));

    // Again on an empty board: still empty, picture clean.
    Restart(images, board);
    EXPECT_EQ(boardText(board), "---------");
    EXPECT_TRUE(sameSurface(images[kBoardPicture], images[kCleanBoard]));
}

TEST_F(RestartTest, WithoutPicturesOnlyTheBoardIsCleared) {
    Board board;
    setBoard(board, "XOXOXOOXO");
    SDL_Surface* clean = images[kCleanBoard];
    images[kCleanBoard] = nullptr;
    Restart(images, board);
    EXPECT_EQ(boardText(board), "---------");
    images[kCleanBoard] = clean;
}

}  // namespace
