// MLComponents: the two halves of one pass of the main edition's loop.
#include "main/MLComponents.h"

#include "main/CursorMain.h"
#include "main/GameStatesMain.h"
#include "main/StatsMain.h"

void Render(GameState& state, GameStats& stats, ImageTable& images, FontTable& fonts,
            StringTable& strings) {
    drawScreen(state, stats, images, fonts, strings);
    SDL_Flip(images[kDisplay]);
}

void Logic(SDL_Event& event, bool& quit, GameState& state, GameStats& stats, Board& board,
           Mark& mark, ImageTable& images, const SoundTable& sounds, const FontTable& fonts,
           SDL_Cursor* player1, SDL_Cursor* player2) {
    while (SDL_PollEvent(&event) != 0) {
        // Read afresh for every event: a press that opens the match hands the next event to it.
        switch (state) {
            case GameState::MainMenu:
                logicMainMenu(event, state, quit);
                break;
            case GameState::SPlayer:
                logicSPlayer(event, state, quit, images, sounds, board, mark, stats, player1,
                             player2);
                // Scored even when the press has just left the match screen.
                updateGameStats(event, board, images, fonts, stats);
                break;
            case GameState::MPlayer:
            case GameState::Options:
                // No input routine: only the close request leaves (docs/DELIBERATE.md).
                break;
        }
        updateCursor(event, mark, state, player1, player2);
        // The queue is still drained to its end after a close request.
        if (event.type == SDL_QUIT) quit = true;
    }
}
