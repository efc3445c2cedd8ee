// GRoutines: loading pictures, filling and blitting surfaces.
#pragma once

#include <SDL.h>

#include <string>

// Loads an image and converts it once to the display's format, so later blits are plain copies.
// Needs the video mode to be set. A file that cannot be loaded writes SDL's error text to stderr
// and gives null; a conversion that fails gives null and writes nothing.
SDL_Surface* LoadSurface(std::string path);

// Fills the surface's clipping rectangle (the whole surface) with one colour.
void FillWholeRect(SDL_Surface* surface, SDL_Color colour);

// Copies the whole source to (x, y) on the destination; SDL clips. A null surface draws nothing.
// The source rectangle is accepted for the callers' sake but never used.
void PlaceSurface(short x, short y, SDL_Surface* source, SDL_Surface* destination, SDL_Rect* clip);
