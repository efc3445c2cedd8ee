// GameStates: each screen as a drawing routine and an input routine.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "Board.h"
#include "GameResources.h"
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

// ---- Main menu ------------------------------------------------------------------------------
void drawMainMenu(const ImageTable& images, const StringTable& strings);
void drawMainMenu(const classic::ImageTable& images, const classic::StringTable& strings);
void logicMainMenu(SDL_Event event, GameState& state, bool& quit);

// ---- Match ----------------------------------------------------------------------------------
void drawSPlayer(ImageTable& images, const StringTable& strings);
void drawSPlayer(classic::ImageTable& images, const classic::StringTable& strings);
// The main edition's own (src/main/GameStatesMain.cpp).
void logicSPlayer(SDL_Event event, GameState& state, bool& quit, ImageTable& images,
                  const SoundTable& sounds, Board& board, Mark& mark, GameStats& stats,
                  SDL_Cursor* player1, SDL_Cursor* player2);
void logicSPlayer(SDL_Event event, GameState& state, bool& quit, classic::ImageTable& images,
                  Board& board, Mark& mark, GameStats& stats);

// ---- Player versus computer (nothing leads here) --------------------------------------------
void drawMPlayer(ImageTable& images, const StringTable& strings);
void drawMPlayer(const classic::ImageTable& images, const classic::StringTable& strings);
// Tables by value, and no caller (docs/DELIBERATE.md, "logicMPlayer takes its tables by value").
void logicMPlayer(SDL_Event event, GameState& state, bool& quit, ImageTable images,
                  StringTable strings, Board& board);
void logicMPlayer(SDL_Event event, GameState& state, bool& quit, classic::ImageTable images,
                  classic::StringTable strings, Board& board);

// ---- Options (looked at, not operated) ------------------------------------------------------
void drawOptions(ImageTable& images, const StringTable& strings);
void drawOptions(classic::ImageTable& images, const classic::StringTable& strings);

// ---- The current screen -------------------------------------------------------------------
// Draws the screen of the state into the display, the score numbers with the match; the loop
// flips. Any other value draws nothing.
void drawScreen(GameState state, GameStats& stats, ImageTable& images, FontTable& fonts,
                StringTable& strings);
void drawScreen(GameState state, GameStats& stats, classic::ImageTable& images, FontTable& fonts,
                classic::StringTable& strings);
