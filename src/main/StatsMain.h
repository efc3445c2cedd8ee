// Stats, the main edition's own part: scoring after the match screen's input, and the display
// of the numbers.
#pragma once

#include <SDL.h>

#include "Stats.h"
#include "main/GameResourcesMain.h"

// Scores the board after the match screen has handled a press, and restarts a finished game.
void updateGameStats(SDL_Event event, Board& board, ImageTable& images, const FontTable& fonts,
                     GameStats& stats);

// Renders the three numbers beside their labels and frees them again before returning.
void drawGameStats(GameStats& stats, const ImageTable& images, const FontTable& fonts);
