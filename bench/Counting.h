// Counting: how many surfaces the game is handed and gives back, counted at our own calls into
// SDL through -Wl,--wrap in the benchmark build.
#pragma once

namespace ttt_bench {
extern long surfacesMade;
extern long surfacesFreed;
}  // namespace ttt_bench
