// Video: on Windows every video driver SDL 1.2 picks by itself shows a window (GDI, DirectX),
// and there is no Wayland.
#include "platform/Platform.h"

namespace platform {

const char* windowlessVideoDriver(char (&)[32]) {
    return nullptr;
}

bool waylandSession() {
    return false;
}

}  // namespace platform
