// Board: the 3x3 board of marks and the tests for a win and a tie.
#include "Board.h"

#include "GRoutines.h"
#include "GameResources.h"

void initGameBoard(Board& board) {
    for (auto& row : board)
        for (Mark& cell : row) cell = Mark::Empty;
}

bool isFull(const Board& board) {
    for (const auto& row : board)
        for (Mark cell : row)
            if (cell == Mark::Empty) return false;
    return true;
}

// The diagonals are asked in every pass (docs/DELIBERATE.md, "The diagonal tests inside the
// loop").
bool checkVictory(const Board& board, Mark m) {
    const auto& b = board;
    for (int i = 0; i < 3; ++i) {
        if (b[i][0] == m && b[i][0] == b[i][1] && b[i][1] == b[i][2]) return true;
        if (b[0][i] == m && b[0][i] == b[1][i] && b[1][i] == b[2][i]) return true;
        if (b[0][0] == m && b[0][0] == b[1][1] && b[1][1] == b[2][2]) return true;
        if (b[0][2] == m && b[0][2] == b[1][1] && b[1][1] == b[2][0]) return true;
    }
    return false;
}

bool checkTie(const Board& board) {
    if (checkVictory(board, Mark::X)) return false;
    if (checkVictory(board, Mark::O)) return false;
    return isFull(board);
}

void restartBoard(SDL_Surface* const images[], Board& board) {
    initGameBoard(board);
    PlaceSurface(0, 0, images[kCleanBoard], images[kBoardPicture], nullptr);
}
