// main: the classic edition's program entry and its loop (src/classic/main.cpp).
#pragma once

#include <SDL.h>

#include "GameStates.h"
#include "Mark.h"
#include "Stats.h"
#include "classic/GameResourcesClassic.h"
#include "platform/Platform.h"

// Returned when no window could be opened: there is nothing to play in.
constexpr int kClassicNoDisplayStatus = 1;

// One pass of the classic loop: draw the current screen, handle every queued event (the score
// test runs after each one, whatever the screen), then flip.
void classicPass(SDL_Event& event, bool& quit, GameState& state, GameStats& stats, Board& board,
                 Mark& mark, classic::ImageTable& images, FontTable& fonts,
                 classic::StringTable& strings);
