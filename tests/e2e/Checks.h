// Checks: the expectations that end most real-window tests.
#pragma once

#include <gtest/gtest.h>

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
// A test name made of the given words: every other character becomes '_'.
std::string testName(std::string words);

}  // namespace e2e
