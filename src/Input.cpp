// Input: writing a mark into the board, and placing a mark after a press on a cell.
#include "Input.h"

#include "Cursor.h"
#include "GRoutines.h"
#include "SRoutines.h"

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

// `at` carries the drawing point, x in row (docs/DELIBERATE.md). The classic logicSPlayer's
// cell handler is its twin.
void processClick(SDL_Event event, GameState& state, Board& board, ImageTable& images,
                  const SoundTable& sounds, Mark& mark, Position cell, Position at,
                  SDL_Cursor* player1, SDL_Cursor* player2) {
    if (!isLeftPress(event)) return;
    if (!isEmpty(board, cell)) return;
    PlaceSurface(static_cast<short>(at.row), static_cast<short>(at.column), images[kCurrentMark],
                 images[kBoardPicture], nullptr);
    playerMarkSound(sounds, mark);
    updateGameBoard(board, cell, mark);
    // Still the mark just placed; the main loop's own update then shows the next player.
    updateCursor(event, mark, state, player1, player2);
    changeMark(mark);
    exchangeMarkImages(images);
}
