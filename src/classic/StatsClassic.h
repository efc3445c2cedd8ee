// Stats, the classic edition's own part: the display of the numbers. It scores inline in its
// loop (src/classic/ClassicEdition.h).
#pragma once

#include "Stats.h"
#include "classic/GameResourcesClassic.h"

// Renders the three numbers beside their labels and frees them again before returning.
void drawGameStats(GameStats& stats, classic::ImageTable& images, classic::StringTable& strings,
                   FontTable& fonts);
