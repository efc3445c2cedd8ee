// Stats: the running tally of the match, its scoring and its display.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "GameResources.h"
#include "Mark.h"

class GameStats {
  public:
    GameStats() : p1Wins_(0), p2Wins_(0), ties_(0) {}

    void clearStats() { p1Wins_ = p2Wins_ = ties_ = 0; }
    // Counters wrap from 255 to 0.
    void incP1Score() { ++p1Wins_; }
    void incP2Score() { ++p2Wins_; }
    void incTie() { ++ties_; }

    std::uint8_t p1Score() const { return p1Wins_; }
    std::uint8_t p2Score() const { return p2Wins_; }
    std::uint8_t Tie() const { return ties_; }

  private:
    std::uint8_t p1Wins_;
    std::uint8_t p2Wins_;
    std::uint8_t ties_;
};

// On a left press, counts a finished game: a line of X, else a line of O, else a full board.
// True when a game was counted and the board must be restarted.
bool scoreFinishedGame(const SDL_Event& event, const Board& board, GameStats& stats);

// The colour of the score numbers, drawn in the text font.
constexpr SDL_Color kNumberColour = {255, 255, 255, 0};

// The design's name for the size of a score's text buffer: "255" and its terminator fit.
constexpr int s_size = 5;

// Where one drawing of the numbers keeps its texts and surfaces: each edition's drawGameStats
// gives its own storage (src/main/StatsMain.h, src/classic/StatsClassic.h).
struct TallyStorage {
    char (&p1Text)[s_size];
    char (&p2Text)[s_size];
    char (&tieText)[s_size];
    SDL_Surface*& p1;
    SDL_Surface*& p2;
    SDL_Surface*& tie;
};

// Renders the three numbers beside their labels, laid out from the board picture, into the
// storage, draws them onto the display, then frees them: nothing outlives the call.
void drawTally(const GameStats& stats, SDL_Surface* display, const SDL_Surface* board,
               TTF_Font* font, const TallyStorage& in);
