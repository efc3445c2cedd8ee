// SRoutines: the sound of a placed mark, the main edition's alone.
#pragma once

#include "Mark.h"
#include "main/GameResourcesMain.h"

// Starts the sound of the mark being placed on the first free channel and does not wait for it.
void playerMarkSound(const SoundTable& sounds, const Mark& mark);
