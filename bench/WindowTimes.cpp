// WindowTimes: what a player waits for in a real X window. Starts the program RUNS times on the
// X display of DISPLAY and reports the medians, in microseconds, of the time from the exec to
// the first picture visible in its window, and from the window manager's close request to the
// process's end. The first picture counts as visible when the middle of the main menu's first
// button, which the game and the bare yardstick both draw first, shows what it shows once the
// program has settled (learnt in a run of its own before the measured ones): a window is
// visible, in the colour the X server clears it with, before anything is drawn into it.
//   window-times PROGRAM RUNS       (run in the directory the program reads its files from)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "XWindows.h"

namespace {

long long nowUs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;  // the window may go while we look at it
}

// A few pixels inside the first menu button's picture, left of its text.
std::vector<unsigned long> pixelsOf(Display* d, Window w) {
    std::vector<unsigned long> pixels;
    XImage* im = XGetImage(d, w, 247, 243, 4, 4, AllPlanes, ZPixmap);
    if (im == nullptr) return pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels.push_back(XGetPixel(im, x, y) & 0xFFFFFF);
    XDestroyImage(im);
    return pixels;
}

long long median(std::vector<long long> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM RUNS\n", argv[0]);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    XSetErrorHandler(ignoreXErrors);
    std::vector<long long> firstPicture, closing;
    std::vector<unsigned long> settled;
    // Run 0 only learns the settled picture: the same for a second, a second after it appeared.
    for (int run = 0; run <= std::atoi(argv[2]); ++run) {
        const long long start = nowUs();
        const pid_t pid = fork();
        if (pid == 0) {
            execl(argv[1], argv[1], static_cast<char*>(nullptr));
            _exit(127);
        }
        Window w = 0;
        long long shown = -1;
        while (nowUs() - start < 20000000 && shown < 0) {
            // Looked up every time: sdl12-compat replaces the first window it maps.
            w = e2e::mappedTopLevel(d);
            if (w != 0 && run > 0 && pixelsOf(d, w) == settled) shown = nowUs();
            if (w != 0 && run == 0) {
                usleep(1000000);
                w = e2e::mappedTopLevel(d);
                settled = pixelsOf(d, w);
                usleep(1000000);
                if (settled.empty() || pixelsOf(d, w) != settled) {
                    std::fprintf(stderr, "%s: its picture does not settle\n", argv[1]);
                    kill(pid, SIGKILL);
                    return 1;
                }
                shown = nowUs();
            }
            usleep(200);
        }
        if (shown < 0) {
            std::fprintf(stderr, "%s: no picture within 20 s\n", argv[1]);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return 1;
        }
        if (run > 0) firstPicture.push_back(shown - start);
        usleep(200000);  // let it run a moment, as a player would look
        const long long asked = nowUs();
        e2e::sendCloseRequest(d, w);
        int status = 0;
        waitpid(pid, &status, 0);
        if (run > 0) closing.push_back(nowUs() - asked);
        // Wait for the window to be gone before the next run looks for one.
        while (e2e::mappedTopLevel(d) != 0) usleep(1000);
    }
    std::printf("first-picture-us %lld\nclose-to-exit-us %lld\n", median(firstPicture),
                median(closing));
    XCloseDisplay(d);
    return 0;
}
