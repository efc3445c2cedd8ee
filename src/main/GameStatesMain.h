// GameStates, the main edition's own part: its screens' drawing and input routines over its
// tables, and the drawing of the current screen.
#pragma once

#include <SDL.h>

#include "Board.h"
#include "GameStates.h"
#include "Mark.h"
#include "main/GameResourcesMain.h"

class GameStats;

void drawMainMenu(const ImageTable& images, const StringTable& strings);

void drawSPlayer(ImageTable& images, const StringTable& strings);
// A placed mark sounds and changes the pointer.
void logicSPlayer(SDL_Event event, GameState& state, bool& quit, ImageTable& images,
                  const SoundTable& sounds, Board& board, Mark& mark, GameStats& stats,
                  SDL_Cursor* player1, SDL_Cursor* player2);

// Nothing leads here.
void drawMPlayer(ImageTable& images, const StringTable& strings);
// Tables by value, and no caller (docs/DELIBERATE.md, "logicMPlayer takes its tables by value").
void logicMPlayer(SDL_Event event, GameState& state, bool& quit, ImageTable images,
                  StringTable strings, Board& board);

// Looked at, not operated.
void drawOptions(ImageTable& images, const StringTable& strings);

// Draws the screen of the state into the display, the score numbers with the match; the loop
// flips. Any other value draws nothing.
void drawScreen(GameState state, GameStats& stats, ImageTable& images, FontTable& fonts,
                StringTable& strings);
