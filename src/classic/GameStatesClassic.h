// GameStates, the classic edition's own part: its screens' drawing and input routines over its
// tables, and the drawing of the current screen.
#pragma once

#include <SDL.h>

#include "Board.h"
#include "GameStates.h"
#include "Mark.h"
#include "classic/GameResourcesClassic.h"

class GameStats;

void drawMainMenu(const classic::ImageTable& images, const classic::StringTable& strings);

void drawSPlayer(classic::ImageTable& images, const classic::StringTable& strings);
// Places the mark itself: no sound and no pointer of its own.
void logicSPlayer(SDL_Event event, GameState& state, bool& quit, classic::ImageTable& images,
                  Board& board, Mark& mark, GameStats& stats);

// Nothing leads here.
void drawMPlayer(const classic::ImageTable& images, const classic::StringTable& strings);
// Tables by value, and no caller (docs/DELIBERATE.md, "logicMPlayer takes its tables by value").
void logicMPlayer(SDL_Event event, GameState& state, bool& quit, classic::ImageTable images,
                  classic::StringTable strings, Board& board);

// Nothing leads here either: its title and its bottom button alone.
void drawOptions(classic::ImageTable& images, const classic::StringTable& strings);

// Draws the screen of the state into the display, the score numbers with the match; the loop
// flips. Any other value draws nothing.
void drawScreen(GameState state, GameStats& stats, classic::ImageTable& images, FontTable& fonts,
                classic::StringTable& strings);
