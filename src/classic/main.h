// main: the classic edition's program entry and its loop.
#pragma once

#include <SDL.h>

#include "GameResources.h"
#include "GameStates.h"
#include "Mark.h"
#include "platform/Platform.h"
#include "Stats.h"

// Returned when no window could be opened: there is nothing to play in.
constexpr int kClassicNoDisplayStatus = 1;

// One pass of the classic loop: draw the current screen, handle every queued event (the score
// test runs after each one, whatever the screen), then flip.
void classicPass(SDL_Event& event, bool& quit, GameState& state, GameStats& stats, Board& board,
                 Mark& mark, classic::ImageTable& images, FontTable& fonts,
                 classic::StringTable& strings);
