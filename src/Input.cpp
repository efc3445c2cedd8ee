// Input: writing a mark into the board. Placing a mark with its sound and pointer is the main
// edition's own (src/main/InputMain.cpp).
#include "Input.h"

namespace {
template <typename P>
void writeCell(Board& board, const P& position, Mark mark) {
    board[position.row][position.column] = mark;
}
}  // namespace

void updateGameBoard(Board& board, const Position& position, Mark mark) {
    writeCell(board, position, mark);
}
void updateGameBoard(Board& board, const classic::Position& position, Mark mark) {
    writeCell(board, position, mark);
}

bool isEmpty(const Mark (*board)[3], Position position) {
    return board[position.row][position.column] == Mark::Empty;
}
bool isEmpty(Mark (*board)[3], classic::Position position) {
    return board[position.row][position.column] == Mark::Empty;
}
