// SDLEntry: the process entry that hands over to the program's SDL_main, with SIGINT and SIGTERM
// turned into the quit event by a thread of its own, and a quit that cannot be delivered in time
// turned back into the signal's own end.
#pragma once

// SDL 1.2 on Linux brings no start-up code of its own, so each program defines this and our
// entry calls it, then ends the process with its result.
extern "C" int SDL_main(int argc, char* argv[]);
