// ExecAt: notes the monotonic clock in TTT_EXEC_AT_NS, then becomes the given program, so that
// the preloaded first-frame probe counts from the exec itself: the loader's mapping and
// relocation of every library is part of what a player waits for.
//   exec-at PROGRAM [ARGUMENTS...]
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    setenv("TTT_EXEC_AT_NS", std::to_string(ns).c_str(), 1);
    execv(argv[1], argv + 1);
    std::perror(argv[1]);
    return 127;
}
