// Checks: the expectations that end most real-window tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Harness.h"

namespace e2e {

// The program ends by itself, in time, with status 0.
void expectEnded(Game& g);
// Sends the window manager's close request, then expects the program to end with status 0.
void closeAndExpectEnded(Game& g);
// Plays a short match whatever is on screen: a win for X, MAIN MENU, a new match, one mark. The
// main edition's pointer shows that the match screen is reached even with nothing drawn.
void playBlind(Game& g, Edition edition);
// What SDL's disk audio driver writes on stderr when it starts.
std::string diskDriverNotice(const std::string& file);
// The environment that preloads `library` into the game, with its `settings` beside it; a
// preloaded library of no sanitizer comes before the sanitizers' runtime, which is told to allow
// it.
std::vector<std::string> preloaded(const std::string& library, std::vector<std::string> settings);
// Sounds as SDL's disk audio driver writes them, stereo 16-bit frames: what it wrote into
// `path`; our sound file `relative` (of the assets) as the library converts it for the device;
// the first frame from `from` on that is not silent (-1: none); how many frames `sound` holds;
// and whether `out` carries `sound` from frame `at` on, frame for frame on both channels.
std::vector<int16_t> deviceOutput(const std::string& path);
std::vector<int16_t> played(const std::string& relative);
long firstSound(const std::vector<int16_t>& out, long from);
long frames(const std::vector<int16_t>& sound);
bool carries(const std::vector<int16_t>& out, long at, const std::vector<int16_t>& sound);
// A test name made of the given words: every other character becomes '_'.
std::string testName(std::string words);

}  // namespace e2e
