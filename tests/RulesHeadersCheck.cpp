// Checked as this file compiles: the rules' headers (marks, the board, the scores) bring in no
// sound or font library, so a rule can be read and tested without them.
#include "Board.h"
#include "Mark.h"
#include "Stats.h"

#if defined(_SDL_MIXER_H) || defined(_SDL_TTF_H)
#error "a rules header pulls SDL_mixer or SDL_ttf in"
#endif
