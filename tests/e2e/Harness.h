// Harness: a private X server, the game started in it as a user starts it, and the means to
// use it from outside: pointer moves and presses through XTest, the window's picture, the
// pointer's shape through XFixes, the close request, the caption, the exit status and output.
#pragma once

#include <SDL.h>
#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Files.h"

namespace e2e {

using namespace std::chrono_literals;

// One Xvfb for the whole test binary, started on first use and stopped at exit.
class XServer {
  public:
    static XServer& get();
    Display* display() const { return display_; }
    const std::string& name() const { return name_; }
    // Xvfb's own process, to stop and resume it.
    pid_t pid() const { return pid_; }
    ~XServer();

  private:
    XServer();
    pid_t pid_ = -1;
    Display* display_ = nullptr;
    std::string name_;
};

enum class Edition { Main, Classic };
// As test names show it.
inline std::string editionName(Edition e) {
    return e == Edition::Main ? "Main" : "Classic";
}
inline void PrintTo(Edition e, std::ostream* os) {
    *os << (e == Edition::Main ? "main" : "classic");
}
enum class Pointer { Default, Player1, Player2, Other, Unknown };

// The pointer's picture as the X server shows it: size, hot spot and ARGB pixels.
struct PointerImage {
    int width = 0, height = 0, xhot = 0, yhot = 0;
    std::vector<unsigned long> pixels;
    bool operator==(const PointerImage& o) const {
        return width == o.width && height == o.height && xhot == o.xhot && yhot == o.yhot &&
               pixels == o.pixels;
    }
};

struct Exit {
    bool exited = false;  // false: killed, or still running at the deadline
    int status = -1;
};

// Whether the child `pid` still runs, asked without waiting. Once it has ended it is reaped,
// `reaped` set and its end kept in `exit`, and it is never asked again: a second waitpid would
// fail, and its untouched status read as an exit with 0 would pass off a crash as a clean end.
bool stillRunning(pid_t pid, bool& reaped, Exit& exit);

// A copy of the generated assets in a fresh directory, to run in, break or empty.
class AssetCopy {
  public:
    AssetCopy();  // a full copy
    explicit AssetCopy(bool empty);
    const std::string& dir() const { return dir_; }
    std::string path(const std::string& relative) const { return dir_ + "/" + relative; }
    void remove(const std::string& relative);
    void write(const std::string& relative, const std::string& bytes);
    std::string read(const std::string& relative) const;

  private:
    ttt_files::TempDir temp_;
    std::string dir_;
};

class Game {
  public:
    Game(Edition edition, const std::string& workDir, std::vector<std::string> env = {});
    // Any program, such as an installed launcher.
    Game(const std::string& program, const std::string& workDir, std::vector<std::string> env = {});
    // Any command: a program and its arguments, such as Wine and the Windows program it runs.
    Game(const std::vector<std::string>& command, const std::string& workDir,
         std::vector<std::string> env = {});
    ~Game();

    // Waits for the game's window to be mapped and its picture to hold still; false when
    // either did not happen in time.
    bool waitForWindow(std::chrono::milliseconds limit = 20s);
    std::string caption() const;
    // The class of WM_CLASS, which docks match with a desktop entry's StartupWMClass.
    std::string windowClass() const;
    int width() const;
    int height() const;

    void move(int x, int y);
    void press(int x, int y, int button = 1);  // press and release
    void pressOnly(int x, int y, int button = 1);
    void releaseOnly(int x, int y, int button = 1);
    // The window manager's close request, sent once the game has read the input sent before it
    // (see inputRead).
    void requestClose();
    // Waits until the game has read everything the X server sent it: no unread bytes on any of
    // its sockets, twice 10 ms apart. SDL 1.2 keeps at most 128 events and drops those that
    // arrive while its queue is full, so a close request that lands behind a flood of input is
    // lost. False when that did not happen within `limit`, or when the kernel cannot tell.
    bool inputRead(std::chrono::milliseconds limit) const;
    // True when the kernel reports sockets' unread bytes (its unix_diag socket diagnostics).
    static bool canSeeUnreadInput();

    // The window's pixels, 0xRRGGBB, row by row.
    std::vector<Uint32> picture() const;
    Uint32 pixel(int x, int y) const;
    // True when the w x h area at (x, y) of the window equals the top-left area of `s`
    // (at (sx, sy) of it).
    bool shows(SDL_Surface* s, int x, int y, int sx = 0, int sy = 0, int w = -1, int h = -1) const;
    Pointer pointer() const;
    PointerImage pointerImage() const;

    bool waitUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds limit = 10s) const;
    // Waits until two looks at the picture 30 ms apart agree, for at most `limit`; false when
    // it never held still (or the window could not be read). A screen may settle all black:
    // with its pictures missing, that is what the game shows.
    [[nodiscard]] bool settle(std::chrono::milliseconds limit = 6s) const;
    Exit waitForExit(std::chrono::milliseconds limit = 10s);
    // Waits for the program to end by itself, without ending it; true when it has.
    bool endsWithin(std::chrono::milliseconds limit);
    bool running();
    long rssKilobytes() const;
    // The processor time the program has used, user and system, in seconds.
    double cpuSeconds() const;
    std::string out() const;
    std::string err() const;
    pid_t pid() const { return pid_; }

  private:
    void sync() const;
    void rootPosition(int x, int y, int& rx, int& ry) const;
    Display* d_;
    ttt_files::TempDir output_;  // the program's standard output and error
    pid_t pid_ = -1;
    Window window_ = 0;
    std::string outPath_, errPath_;
    Exit exit_;
    bool reaped_ = false;
};

// Pictures and texts as the game should show them, made from the generated assets.
SDL_Surface* assetPicture(const std::string& relative);
// `text` rendered in the game's 20-point font, white on black, as an RGB surface.
SDL_Surface* textPicture(const std::string& text);
std::string assetDir();
// The pointer the library shows over a window of its own when the program never sets one: SDL's
// own arrow on SDL 1.2.15, the system's pointer on sdl12-compat. Asked once, of a bare program.
const PointerImage& untouchedPointer();
std::string programPath(Edition edition);
// The game's message for a picture that is not there: SDL 1.2's words.
std::string missingFileError(const std::string& relative);

}  // namespace e2e
