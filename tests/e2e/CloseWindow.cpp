// CloseWindow: waits on an X display for a mapped window with the given caption, then asks it to
// close as a window manager does (WM_DELETE_WINDOW). Used by scripts/fresh-check, which has no
// test framework on the host.
//   close-window CAPTION SECONDS [PID]   exit 0: found and asked to close; 1: none in time, or
//                                        PID (the program that should show it) ended first
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "XWindows.h"

namespace {

int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;  // windows come and go while we look
}

std::string caption(Display* d, Window w) {
    char* name = nullptr;
    std::string s;
    if (XFetchName(d, w, &name) && name != nullptr) {
        s = name;
        XFree(name);
    }
    return s;
}

// A mapped top-level window (or its client child, under a reparenting manager) with the caption.
Window find(Display* d, Window parent, const std::string& wanted, int depth) {
    Window root, up, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(d, parent, &root, &up, &children, &count)) return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        if (caption(d, children[i]) == wanted)
            found = children[i];
        else if (depth > 0)
            found = find(d, children[i], wanted, depth - 1);
    }
    if (children != nullptr) XFree(children);
    return found;
}

// There and not a zombie waiting for its parent: a program that failed at once is one.
bool running(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const auto end = line.rfind(") ");
    return end != std::string::npos && end + 2 < line.size() && line[end + 2] != 'Z';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s CAPTION SECONDS [PID]\n", argv[0]);
        return 2;
    }
    const std::string wanted = argv[1];
    const std::string program = argc == 4 ? argv[3] : "";
    auto ended = [&] { return !program.empty() && !running(program); };
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[2]));
    Display* d = nullptr;
    while (d == nullptr && std::chrono::steady_clock::now() < deadline && !ended()) {
        d = XOpenDisplay(nullptr);
        if (d == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (d == nullptr && ended()) {
        std::fprintf(stderr, "%s: the program ended before a window \"%s\" appeared\n", argv[0],
                     wanted.c_str());
        return 1;
    }
    if (d == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    XSetErrorHandler(ignoreXErrors);
    Window w = 0;
    while (w == 0 && std::chrono::steady_clock::now() < deadline && !ended()) {
        w = find(d, DefaultRootWindow(d), wanted, 1);
        if (w == 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (w == 0 && ended()) {
        std::fprintf(stderr, "%s: the program ended before a window \"%s\" appeared\n", argv[0],
                     wanted.c_str());
        return 1;
    }
    if (w == 0) {
        std::fprintf(stderr, "%s: no window \"%s\" appeared\n", argv[0], wanted.c_str());
        return 1;
    }
    // Let the first frames be drawn before the close request arrives.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    e2e::sendCloseRequest(d, w);
    XCloseDisplay(d);
    return 0;
}
