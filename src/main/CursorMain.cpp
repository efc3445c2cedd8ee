// Cursor, the main edition's own part: the players' pointers. Only tictactoe links it.
#include "main/CursorMain.h"

#include <cstdio>

#include "Cursor.h"

// clang-format off
const char* p1_xpm[37] = {
    "    32    32        3            1",
    "X c #000000",
    ". c #FFFFFF",
    "  c None   ",
    "XXXXXXXXXXXX       XXXX         ",
    "XXXXXXXXXXXXX      XXXX         ",
    "XXXXXXXXXXXXXXX    XXXX         ",
    "XXXXXXXXXXXXXXX    XXXX         ",
    "XXXXXXXXXXXXXXX    XXXX         ",
    "XXXXXXXXXXXXXXX    XXXX         ",
    "XXXXXXXXXXXXXXX    XXXX         ",
    "XXXXXXXXXXXXXXX    XXXX         ",
    "XXXXXXXXXXXXX      XXXX         ",
    "XXXXXXXXXXX        XXXX         ",
    "XXXXXXXXX          XXXX         ",
    "XXXX               XXXX         ",
    "XXXX               XXXX         ",
    "XXXX               XXXX         ",
    "XXXX               XXXX         ",
    "XXXX               XXXX         ",
    "XXXX               XXXX         ",
    "XXXX               XXXX         ",
    "XXXX               XXXX         ",
    "XXXX               XXXX         ",
    "XXXX               XXXX         ",
    "XXXX               XXXX         ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "0,0                             ",
};

const char* p2_xpm[37] = {
    "    32    32        3            1",
    "X c #000000",
    ". c #FFFFFF",
    "  c None   ",
    "XXXXXXXXXXXX       XXXX    XXXX ",
    "XXXXXXXXXXXXX      XXXX    XXXX ",
    "XXXXXXXXXXXXXXX    XXXX    XXXX ",
    "XXXXXXXXXXXXXXX    XXXX    XXXX ",
    "XXXXXXXXXXXXXXX    XXXX    XXXX ",
    "XXXXXXXXXXXXXXX    XXXX    XXXX ",
    "XXXXXXXXXXXXXXX    XXXX    XXXX ",
    "XXXXXXXXXXXXXXX    XXXX    XXXX ",
    "XXXXXXXXXXXXX      XXXX    XXXX ",
    "XXXXXXXXXXX        XXXX    XXXX ",
    "XXXXXXXXX          XXXX    XXXX ",
    "XXXX               XXXX    XXXX ",
    "XXXX               XXXX    XXXX ",
    "XXXX               XXXX    XXXX ",
    "XXXX               XXXX    XXXX ",
    "XXXX               XXXX    XXXX ",
    "XXXX               XXXX    XXXX ",
    "XXXX               XXXX    XXXX ",
    "XXXX               XXXX    XXXX ",
    "XXXX               XXXX    XXXX ",
    "XXXX               XXXX    XXXX ",
    "XXXX               XXXX    XXXX ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "0,0                             ",
};
// clang-format on

SDL_Cursor* setCursor(const char** image) {
    Uint8 data[4 * 32] = {};
    Uint8 mask[4 * 32] = {};
    int i = -1;
    for (int row = 0; row < 32; ++row) {
        for (int col = 0; col < 32; ++col) {
            // The leftmost pixel of each group of eight ends up in the most significant bit.
            if (col % 8 != 0) {
                data[i] <<= 1;
                mask[i] <<= 1;
            } else {
                ++i;
                data[i] = mask[i] = 0;
            }
            switch (image[4 + row][col]) {
                case 'X':
                    data[i] |= 0x01;
                    mask[i] |= 0x01;
                    break;
                case '.':
                    mask[i] |= 0x01;
                    break;
                default:
                    break;
            }
        }
    }
    int hotX = 0;
    int hotY = 0;
    std::sscanf(image[4 + 32], "%d,%d", &hotX, &hotY);
    return SDL_CreateCursor(data, mask, 32, 32, hotX, hotY);
}

void changeCursor(Mark& mark, SDL_Cursor* first, SDL_Cursor* second) {
    SDL_SetCursor(mark == Mark::O ? second : first);
}

void updateCursor(SDL_Event event, Mark& mark, GameState& state, SDL_Cursor* first,
                  SDL_Cursor* second) {
    // Nothing sets a pointer before the first call, so this is the library's default one.
    static SDL_Cursor* const s_cursor = SDL_GetCursor();
    switch (state) {
        case GameState::MainMenu:
        case GameState::Options:
            SDL_SetCursor(s_cursor);
            break;
        case GameState::SPlayer:
            if (cursorOverArea(event, kBoardArea))
                changeCursor(mark, first, second);
            else
                SDL_SetCursor(s_cursor);
            break;
        case GameState::MPlayer:
            // The pointer keeps its last shape.
            break;
    }
}
