// GameStates, the main edition's own part: the match screen's input, whose placed mark sounds
// and changes the pointer. Only tictactoe links it.
#include "GameStates.h"
#include "Input.h"

void logicSPlayer(SDL_Event event, GameState& state, bool& quit, ImageTable& images,
                  const SoundTable& sounds, Board& board, Mark& mark, GameStats& stats,
                  SDL_Cursor* player1, SDL_Cursor* player2) {
    const std::size_t i = handleMatchEvent(event, state, quit, images.data(), board, stats, true);
    if (i == kNoCell) return;
    processClick(event, state, board, images, sounds, mark, kCells[i], kDrawingPoints[i], player1,
                 player2);
}
