// GameStates: what both editions' screens share: the screen state, the layouts, the main menu's
// input and the match screen's buttons, and the drawing both editions do alike. Each edition's
// drawing and input routines are in src/main/GameStatesMain.h and src/classic/GameStatesClassic.h.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "Board.h"
#include "Mark.h"

class GameStats;

enum class GameState : std::int32_t { MainMenu = 0, SPlayer = 1, MPlayer = 2, Options = 3 };

// ---- Layout of the match screen -------------------------------------------------------------
// The cells in the order they are tested. The rectangles overlap; the first that holds a point
// wins, which gives the press zones between the grid lines (docs/DELIBERATE.md).
constexpr SDL_Rect kCellAreas[9] = {
    {0, 0, 150, 120},  {70, 0, 260, 120},  {140, 0, 360, 120},
    {0, 70, 150, 170}, {70, 70, 265, 170}, {140, 70, 510, 170},
    {0, 0, 145, 500},  {120, 0, 220, 500}, {260, 0, 200, 500},
};
constexpr Position kCells[9] = {
    {0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2},
};
// Where the mark picture goes in the board picture: x in the first field, y in the second
// (docs/DELIBERATE.md, "A drawing point travels in a Position").
constexpr Position kDrawingPoints[9] = {
    {40, 30},   {210, 30}, {380, 30},  {40, 150},  {210, 150},
    {380, 150}, {40, 270}, {210, 270}, {380, 270},
};

constexpr SDL_Rect kMainMenuArea = {480, 210, 180, 40};
constexpr SDL_Rect kOptionsArea = {480, 260, 180, 40};
constexpr SDL_Rect kQuitArea = {480, 310, 180, 40};

constexpr SDL_Rect kPlayerVsPlayerArea = {245, 230, 191, 30};
constexpr SDL_Rect kExitArea = {245, 310, 191, 30};

// The match screen's input, shared by both editions: the side buttons (OPTIONS only where the
// edition reacts to it), and the cell the event lies over, which the edition handles itself.
constexpr std::size_t kNoCell = 9;
std::size_t handleMatchEvent(const SDL_Event& event, GameState& state, bool& quit,
                             SDL_Surface* const images[], Board& board, GameStats& stats,
                             bool optionsReacts);

void logicMainMenu(SDL_Event event, GameState& state, bool& quit);

// ---- Drawing both editions do alike ---------------------------------------------------------
// One picture or text of a screen: from the string table or the image table, at (x, y).
struct SlotBlit {
    bool fromStrings;  // else from images
    std::size_t slot;
    short x;
    short y;
};
// Draws each of `count` blits onto the display, image slot 0.
void drawBlits(SDL_Surface* const images[], SDL_Surface* const strings[], const SlotBlit blits[],
               std::size_t count);
void drawMenuScreen(SDL_Surface* const images[], SDL_Surface* const strings[]);
// The labels and buttons beside the board; the second label names the opponent.
void drawSidePanel(SDL_Surface* const images[], SDL_Surface* const strings[],
                   std::size_t opponentLabel);
void drawMatchScreen(SDL_Surface* const images[], SDL_Surface* const strings[]);
// The player-versus-computer screen's input, which no loop calls (docs/DELIBERATE.md).
void handlePlayerVsComputer(const SDL_Event& event, GameState& state, bool& quit,
                            SDL_Surface* const images[], SDL_Surface* const strings[],
                            Board& board);
