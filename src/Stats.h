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

// Scores the board after the match screen has handled a press, and restarts a finished game.
void updateGameStats(SDL_Event event, Board& board, ImageTable& images, const FontTable& fonts,
                     GameStats& stats);

// The colour of the score numbers, drawn in the text font.
constexpr SDL_Color kNumberColour = {255, 255, 255, 0};

// Renders the three numbers beside their labels and frees them again before returning.
void drawGameStats(GameStats& stats, const ImageTable& images, const FontTable& fonts);
void drawGameStats(GameStats& stats, classic::ImageTable& images, classic::StringTable& strings,
                   FontTable& fonts);
