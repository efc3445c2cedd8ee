// SDLEntry: the process entry that hands over to the program's SDL_main.
#include "SDLEntry.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>

int main(int argc, char* argv[]) {
    // A standard descriptor that was closed is put back on /dev/null before any library opens
    // anything: otherwise the first file or connection opened (the X display, say) would take
    // its number, and our messages to standard error would be written into it.
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) open("/dev/null", O_RDWR);
    std::exit(SDL_main(argc, argv));
}
