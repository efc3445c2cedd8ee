// Sway: a headless wlroots compositor (sway) at a chosen output scale, and a program run in it
// as a player runs it: its window found and placed at the output's top-left corner, its
// pictures taken with grim, its pointer moved and pressed through a virtual pointer device,
// its window closed as the compositor's close does.
//
// sway 1.7 refuses to run as root, and its XWayland admits only the user who started it; run
// as root, the compositor, its clients and the game all run as the unprivileged `nobody`.
#pragma once

#include <SDL.h>
#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Files.h"
#include "Harness.h"

namespace wl {

using namespace std::chrono_literals;

// The output's size in logical pixels, whatever its scale: room for the game's 680x360 window
// at the top-left corner and for the pointer beside it.
constexpr int kOutputWidth = 800, kOutputHeight = 500;

// What is missing for these tests to run here ("" when nothing is).
std::string missingTools();

// A picture taken of the output, in physical pixels, 0xRRGGBB.
struct Shot {
    int width = 0, height = 0;
    std::vector<Uint32> pixels;
    Uint32 at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class Compositor {
  public:
    explicit Compositor(double scale);
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    double scale() const { return scale_; }
    // The X display of its XWayland, as its clients would find it in DISPLAY.
    const std::string& xDisplay() const { return xDisplay_; }
    // The environment a client of this compositor starts with.
    std::vector<std::string> clientEnvironment() const;
    // A sway command; true when sway did it (a criterion that matches no window fails).
    bool command(const std::string& what) const;
    // The whole output, with or without the pointer drawn in.
    Shot shot(bool withPointer = false) const;
    // Starts `argv` in `dir` as the session's user, with the client environment and `env`
    // added ("NAME" alone removes NAME); `in`, `out` and `err` are its standard streams, -1
    // for /dev/null. Its process group is its own.
    pid_t start(const std::vector<std::string>& argv, const std::string& dir,
                const std::vector<std::string>& env, int in = -1, int out = -1, int err = -1) const;
    // A directory the session's user may read and write, removed with the compositor.
    const std::string& scratch() const { return scratch_; }
    // Makes `path`, a tree made by the test, readable by the session's user.
    void share(const std::string& path) const;

  private:
    // Ends sway and its XWayland, if it runs.
    void stop();
    double scale_;
    ttt_files::TempDir temp_;
    std::string runtime_, scratch_, xDisplay_, ipc_;
    pid_t pid_ = -1;
};

// The virtual pointer: one device on the compositor's seat, moved in logical pixels.
class Mouse {
  public:
    explicit Mouse(const Compositor& c);
    ~Mouse();
    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;
    // Each returns once the compositor has handled it.
    void move(int x, int y);
    void press(int x, int y);  // press and release the left button there
  private:
    void say(const std::string& line);
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;  // its standard input and output
};

// How the game reaches the compositor.
enum class Path { Native, XWayland };

// The game, started in `dir` and shown as a floating window at the output's top-left corner,
// without borders.
class Game {
  public:
    Game(const Compositor& c, const std::string& program, const std::string& dir, Path path,
         const std::string& appId, std::vector<std::string> env = {});
    ~Game();
    // Waits until the compositor shows a window of the game's app id (its X class through
    // XWayland) and the picture holds still; false when that did not happen in time.
    bool waitForWindow(std::chrono::milliseconds limit = 20s);
    // The window's extent in the output's picture, in physical pixels: where the background
    // colour stops, from the top-left corner.
    int shownWidth(const Shot& s) const;
    int shownHeight(const Shot& s) const;
    // Takes pictures until two 30 ms apart agree; the last one (empty on a timeout).
    Shot settled(std::chrono::milliseconds limit = 6s) const;
    // Takes settled pictures until one is `shown`, for at most `limit`; the last one taken.
    Shot until(const std::function<bool(const Shot&)>& shown,
               std::chrono::milliseconds limit = 10s) const;
    void close();  // the compositor's close, as a window's close button sends it
    e2e::Exit waitForExit(std::chrono::milliseconds limit = 10s);
    bool running();
    std::string err() const;

  private:
    const Compositor& c_;
    ttt_files::TempDir output_;  // its standard error
    std::string criterion_, errPath_;
    pid_t pid_ = -1;
    e2e::Exit exit_;
    bool reaped_ = false;
};

// The colour the compositor shows where no window is: magenta, which the game never shows.
// At a fractional scale sway 1.10 stretches swaybg's one-pixel picture of it over the output
// with a filter, so that it fades to dark at the edges: any dark or bright magenta is it.
constexpr Uint32 kBackground = 0xFF00FF;
inline bool isBackground(Uint32 p) {
    const int r = int(p >> 16), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
    return g <= 0x30 && r >= 2 * g + 40 && b >= 2 * g + 40 && std::abs(r - b) <= 48;
}

}  // namespace wl
