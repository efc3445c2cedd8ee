// WindowTimes: what a player waits for in a real X window. Starts the program RUNS times on the
// X display of DISPLAY and reports the medians, in microseconds, of the time from the exec to
// the first picture visible in its window (the first time its pixels are not all black), and
// from the window manager's close request to the process's end.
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
#include <cstring>
#include <vector>

namespace {

long long nowUs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;  // the window may go while we look at it
}

Window mappedTopLevel(Display* d) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && found == 0; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable)
                found = children[i];
        }
        if (children != nullptr) XFree(children);
    }
    return found;
}

bool showsAnything(Display* d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return false;
    XImage* im = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (im == nullptr) return false;
    bool lit = false;
    for (int y = 0; y < a.height && !lit; y += 2)
        for (int x = 0; x < a.width && !lit; x += 2) lit = (XGetPixel(im, x, y) & 0xFFFFFF) != 0;
    XDestroyImage(im);
    return lit;
}

void requestClose(Display* d, Window w) {
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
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
    for (int run = 0; run < std::atoi(argv[2]); ++run) {
        const long long start = nowUs();
        const pid_t pid = fork();
        if (pid == 0) {
            execl(argv[1], argv[1], static_cast<char*>(nullptr));
            _exit(127);
        }
        Window w = 0;
        long long shown = -1;
        while (nowUs() - start < 20000000) {
            if (w == 0) w = mappedTopLevel(d);
            if (w != 0 && showsAnything(d, w)) {
                shown = nowUs();
                break;
            }
            usleep(200);
        }
        if (shown < 0) {
            std::fprintf(stderr, "%s: no picture within 20 s\n", argv[1]);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return 1;
        }
        firstPicture.push_back(shown - start);
        usleep(200000);  // let it run a moment, as a player would look
        const long long asked = nowUs();
        requestClose(d, w);
        int status = 0;
        waitpid(pid, &status, 0);
        closing.push_back(nowUs() - asked);
        // Wait for the window to be gone before the next run looks for one.
        while (mappedTopLevel(d) != 0) usleep(1000);
    }
    std::printf("first-picture-us %lld\nclose-to-exit-us %lld\n", median(firstPicture),
                median(closing));
    XCloseDisplay(d);
    return 0;
}
