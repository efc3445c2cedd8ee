// Input, the main edition's own part: placing a mark with its sound and pointer. Only tictactoe
// links it.
#include "Cursor.h"
#include "GRoutines.h"
#include "Input.h"
#include "SRoutines.h"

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
    exchangeMarkImages(images);
}
