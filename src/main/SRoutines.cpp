// SRoutines: the sound of a placed mark. The main edition's alone: only tictactoe links it.
#include "main/SRoutines.h"

#include <SDL_mixer.h>

void playerMarkSound(const SoundTable& sounds, const Mark& mark) {
    Mix_Chunk* chunk = sounds[mark == Mark::X ? kXSound : kOSound];
    // SDL_mixer refuses a null chunk itself; a missing sound is simply silent.
    Mix_PlayChannelTimed(-1, chunk, 0, -1);
}
