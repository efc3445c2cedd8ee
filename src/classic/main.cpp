// main: the classic edition's start-up, loop and shutdown, written out in one place.
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "Board.h"
#include "classic/BoardClassic.h"
#include "classic/ClassicEdition.h"
#include "classic/GameStatesClassic.h"

// Draws, drains the events with the score test inline, then flips; unpaced. The main edition's
// Render, Logic and updateGameStats are its twins (docs/DELIBERATE.md, "Twins").
void classicPass(SDL_Event& event, bool& quit, GameState& state, GameStats& stats, Board& board,
                 Mark& mark, classic::ImageTable& images, FontTable& fonts,
                 classic::StringTable& strings) {
    drawScreen(state, stats, images, fonts, strings);

    while (SDL_PollEvent(&event) != 0) {
        switch (state) {
            case GameState::MainMenu:
                logicMainMenu(event, state, quit);
                break;
            case GameState::SPlayer:
                logicSPlayer(event, state, quit, images, board, mark, stats);
                break;
            case GameState::MPlayer:
            case GameState::Options:
                break;
        }
        if (scoreFinishedGame(event, board, stats)) Restart(images, board, mark);
        if (event.type == SDL_QUIT) quit = true;
    }

    SDL_Flip(images[kDisplay]);
}

// The desktop entry's id, as the installed entry names it.
const char platform::kDesktopId[] = "org.noughtsandcrosses.TicTacToe.Classic";

// The libraries started and stopped inline, twins of Init and Shutdown; arguments unread
// (docs/DELIBERATE.md).
extern "C" int SDL_main(int /*argc*/, char* /*argv*/[]) {
    // Without SDL's crash handler: it only restores a full-screen mode, which the game never
    // uses, and it keeps Ctrl-\ (SIGQUIT) from ending the program.
    if (SDL_Init(SDL_INIT_EVERYTHING | SDL_INIT_NOPARACHUTE) == -1) {
        std::printf("SDL_Init failed: %s\n", SDL_GetError());
        std::atexit(SDL_Quit);
    }
    if (TTF_Init() == -1) {
        std::printf("TTF_Init failed: %s\n", SDL_GetError());
        return -1;
    }
    SDL_WM_SetCaption("Tic-Tac-Toe v1.0", nullptr);

    classic::ImageTable images{};
    FontTable fonts{};
    classic::StringTable strings{};
    initGameResources(images, fonts, strings);
    if (images[kDisplay] == nullptr) {
        // Without a window the loop would flip nothing for ever; give back what was taken.
        cleanUp(images, fonts, strings);
        TTF_Quit();
        std::atexit(SDL_Quit);
        return kClassicNoDisplayStatus;
    }

    GameStats stats;
    Board board;
    initGameBoard(board);
    Mark mark = Mark::X;
    GameState state = GameState::MainMenu;
    bool quit = false;
    SDL_Event event;

    while (!quit) classicPass(event, quit, state, stats, board, mark, images, fonts, strings);

    cleanUp(images, fonts, strings);
    TTF_Quit();
    std::atexit(SDL_Quit);
    return 0;
}
