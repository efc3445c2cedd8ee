// Model: a small reference model of the game.
#include "Model.h"

#include <sstream>

namespace ttt_test {

namespace {
// Both ends count: within(x, 1, 479) takes 1 and 479 but not 0 or 480.
bool within(int v, int low, int high) {
    return v >= low && v <= high;
}
bool mouse(const SDL_Event& e) {
    return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN ||
           e.type == SDL_MOUSEBUTTONUP;
}
}  // namespace

// The first test limits the point to the board, so each later one needs only an upper bound.
// Column borders differ by row: x = 335 is cell 2 at y = 60, cell 5 at y = 180 and cell 7 at y =
// 300.
int cellAt(int x, int y) {
    if (!within(x, 1, 479) || !within(y, 1, 359)) return -1;
    if (y <= 119) return x <= 149 ? 0 : x <= 329 ? 1 : 2;
    if (y <= 239) return x <= 149 ? 3 : x <= 334 ? 4 : 5;
    if (x <= 144) return 6;
    if (x <= 339) return 7;
    if (x <= 459) return 8;
    return -1;
}

bool hasLine(const std::string& b, char m) {
    static const int lines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                    {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
    for (const auto& l : lines)
        if (b[l[0]] == m && b[l[1]] == m && b[l[2]] == m) return true;
    return false;
}

void Model::apply(const SDL_Event& e) {
    const bool left = e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT;
    // SDL_Event is a union, so for other event types these two numbers mean nothing; hasPoint and
    // left keep them from being used.
    const int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
    const int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
    const bool hasPoint = mouse(e);
    // Taken before any change, so the press that opens the board from the menu is not also treated
    // as a press on the board's screen further down.
    const GameState screen = state;

    if (screen == GameState::MainMenu && hasPoint && left && within(x, 246, 435)) {
        if (within(y, 231, 259)) state = GameState::SPlayer;
        if (within(y, 311, 339)) quit = true;
    } else if (screen == GameState::SPlayer && hasPoint && left) {
        // Kept apart from cell, which is also -1 inside the board: (470, 300) is on the board but
        // in no cell, and must do nothing.
        const bool onBoard = within(x, 1, 479) && within(y, 1, 359);
        const int cell = cellAt(x, y);
        if (onBoard) {
            // A press on a taken cell changes neither the board nor the turn.
            if (cell >= 0 && board[cell] == '-') {
                board[cell] = toMove;
                toMove = toMove == 'X' ? 'O' : 'X';
            }
        } else if (within(x, 481, 659)) {
            if (within(y, 211, 249)) {
                board = "---------";
                p1 = p2 = ties = 0;
                state = GameState::MainMenu;
            } else if (within(y, 261, 299) && !classic) {
                state = GameState::Options;
            } else if (within(y, 311, 349)) {
                quit = true;
            }
        }
    }

    // Runs after the press has been applied, so the press that completes a line or fills the board
    // is itself counted and leaves an empty board behind.
    if ((classic || screen == GameState::SPlayer) && left) {
        // Lines are looked for before a full board, so a ninth mark that completes a line scores a
        // win and not a tie.
        int* counted = hasLine(board, 'X')                    ? &p1
                       : hasLine(board, 'O')                  ? &p2
                       : board.find('-') == std::string::npos ? &ties
                                                              : nullptr;
        // Counters hold 0 to 255: one more after 255 gives 0. toMove is left alone, so the turn
        // carries over to the next board.
        if (counted != nullptr) {
            *counted = (*counted + 1) % 256;
            board = "---------";
        }
    }
    if (e.type == SDL_QUIT) quit = true;
}

std::string describe(const SDL_Event& e) {
    std::ostringstream s;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            s << "motion to " << e.motion.x << "," << e.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            s << (e.type == SDL_MOUSEBUTTONDOWN ? "press" : "release") << " of button "
              << int(e.button.button) << " at " << e.button.x << "," << e.button.y;
            break;
        case SDL_QUIT:
            s << "close request";
            break;
        default:
            s << "event of type " << int(e.type);
    }
    return s.str();
}

}  // namespace ttt_test
