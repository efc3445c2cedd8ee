// Model: a small reference model of the game, written from the press zones and the rules
// rather than from the program's tables, to check the program against event by event.
#pragma once

#include <SDL.h>

#include <string>

#include "GameStates.h"
#include "main/GameStatesMain.h"

namespace ttt_test {

struct Model {
    bool classic = false;  // the classic edition: OPTIONS does nothing, scoring on every screen
    std::string board = "---------";
    char toMove = 'X';
    GameState state = GameState::MainMenu;
    int p1 = 0, p2 = 0, ties = 0;
    bool quit = false;

    void apply(const SDL_Event& event);
};

// The cell (0..8, row-major) whose press zone holds the point, or -1.
int cellAt(int x, int y);
bool hasLine(const std::string& board, char mark);
std::string describe(const SDL_Event& event);

}  // namespace ttt_test
