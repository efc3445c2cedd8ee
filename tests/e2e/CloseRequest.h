// CloseRequest: the window manager's request to close a window (WM_DELETE_WINDOW), as the
// tests, the fresh-machine check and the benchmarks send it.
#pragma once

#include <X11/Xlib.h>

#include <cstring>

namespace e2e {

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
