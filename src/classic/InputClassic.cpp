// Input, the classic edition's own part: writing a mark into the board and the test of a cell.
#include "classic/InputClassic.h"

void updateGameBoard(Board& board, const classic::Position& position, Mark mark) {
    board[position.row][position.column] = mark;
}

bool isEmpty(Mark (*board)[3], classic::Position position) {
    return board[position.row][position.column] == Mark::Empty;
}
