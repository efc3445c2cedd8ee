// XWindows: finding a program's window and asking it to close, as the real-window tests, the
// fresh-machine check and the benchmarks do it.
#pragma once

#include <X11/Xlib.h>

#include <cstring>

namespace e2e {

// The first mapped window at the top of the display, or 0: where a program's window is on an X
// server that has no window manager and runs one program at a time.
inline Window mappedTopLevel(Display* d) {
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

// The window manager's request to close a window (WM_DELETE_WINDOW).
inline void sendCloseRequest(Display* d, Window w) {
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XSync(d, False);
}

}  // namespace e2e
