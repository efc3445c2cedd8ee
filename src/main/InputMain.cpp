// Input, the main edition's own part: writing a mark into the board, and placing a mark with
// its sound and pointer.
#include "main/InputMain.h"

#include "Cursor.h"
#include "GRoutines.h"
#include "Input.h"
#include "main/CursorMain.h"
#include "main/SRoutines.h"

void updateGameBoard(Board& board, const Position& position, Mark mark) {
    board[position.row][position.column] = mark;
}

bool isEmpty(const Mark (*board)[3], Position position) {
    return board[position.row][position.column] == Mark::Empty;
}

// `at` carries the drawing point, x in row (docs/DELIBERATE.md). The classic logicSPlayer
// is its twin.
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
    exchangeMarkImages(images.data());
}
