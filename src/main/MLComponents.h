// MLComponents: the two halves of one pass of the main edition's loop.
#pragma once

#include <SDL.h>

#include "GameStates.h"
#include "Mark.h"
#include "Stats.h"
#include "main/GameResourcesMain.h"

// Draws the current screen into the display surface and flips it.
void Render(GameState& state, GameStats& stats, ImageTable& images, FontTable& fonts,
            StringTable& strings);

// Drains the whole event queue, handing each event to the current screen, the pointer update
// and the window-close test. Never waits for input.
void Logic(SDL_Event& event, bool& quit, GameState& state, GameStats& stats, Board& board,
           Mark& mark, ImageTable& images, const SoundTable& sounds, const FontTable& fonts,
           SDL_Cursor* player1, SDL_Cursor* player2);
