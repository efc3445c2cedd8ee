// SwapOnOpen: preloaded into the game by the tests, it puts another file in place of one asset
// as soon as the game has opened it for the first time, the moment between the game's look at
// the file and any later open of the same path. Every open of that path is logged, so a test
// can tell that the game read the file only once.
//
//   TTT_SWAP_PATH  the path as the game opens it, such as ./sound/x.wav
//   TTT_SWAP_WITH  the file renamed onto it after the first open (a FIFO, another sound)
//   TTT_SWAP_LOG   the log, a line for each open of the path: "look" for a non-blocking open
//                  (how the game looks at an asset), "open" for any other; "swapped" after
//                  the swap
//
// Built without the sanitizers, and using nothing but libc.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool watched(const char* path) {
    const char* want = getenv("TTT_SWAP_PATH");
    return path && want && strcmp(path, want) == 0;
}

void note(const char* what) {
    const char* log = getenv("TTT_SWAP_LOG");
    if (!log) return;
    // Written with the system call, so that no open of ours is logged or swapped.
    const int fd =
        (int)syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const bool written = write(fd, what, strlen(what)) >= 0 && write(fd, "\n", 1) >= 0;
    (void)written;
    close(fd);
}

// Called after each open of a path: logs it, and swaps the file after the first.
void opened(const char* path, bool nonBlocking = false) {
    static bool swapped = false;
    if (!watched(path)) return;
    note(nonBlocking ? "look" : "open");
    if (swapped) return;
    swapped = true;
    const char* with = getenv("TTT_SWAP_WITH");
    if (with && rename(with, path) == 0) note("swapped");
}

int mode(int flags, va_list ap) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(ap, int) : 0;
}

}  // namespace

#define NEXT(name) (reinterpret_cast<decltype(&name)>(dlsym(RTLD_NEXT, #name)))

extern "C" {

int open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const int m = mode(flags, ap);
    va_end(ap);
    const int fd = NEXT(open)(path, flags, m);
    opened(path, flags & O_NONBLOCK);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const int m = mode(flags, ap);
    va_end(ap);
    const int fd = NEXT(open64)(path, flags, m);
    opened(path, flags & O_NONBLOCK);
    return fd;
}

int openat(int dir, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const int m = mode(flags, ap);
    va_end(ap);
    const int fd = NEXT(openat)(dir, path, flags, m);
    opened(path, flags & O_NONBLOCK);
    return fd;
}

int __open_2(const char* path, int flags);
int __open_2(const char* path, int flags) {
    const int fd = NEXT(__open_2)(path, flags);
    opened(path, flags & O_NONBLOCK);
    return fd;
}

int __open64_2(const char* path, int flags);
int __open64_2(const char* path, int flags) {
    const int fd = NEXT(__open64_2)(path, flags);
    opened(path, flags & O_NONBLOCK);
    return fd;
}

FILE* fopen(const char* path, const char* how) {
    FILE* f = NEXT(fopen)(path, how);
    opened(path);
    return f;
}

FILE* fopen64(const char* path, const char* how) {
    FILE* f = NEXT(fopen64)(path, how);
    opened(path);
    return f;
}

}  // extern "C"
