#!/bin/sh
# The game sees one header of our platform layer, and nothing of the system behind it: outside
# src/platform/, no source includes a system header (unistd.h, fcntl.h, signal.h, sys/..., pthread.h)
# or another platform header, and none calls SDL_QuitSubSystem, which must go through
# platform::stopVideo (the quit-posting lock). Fails naming each place.
#   PlatformFaceTest.sh SOURCE_DIR
set -u
src=$1/src
failed=0
outside=$(find "$src" -path "$src/platform" -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
[ -n "$outside" ] || { echo "FAILED: no game sources under $src"; exit 1; }
for file in $outside; do
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](unistd\.h|fcntl\.h|signal\.h|csignal|pthread\.h|sys/[^>"]*|dirent\.h|poll\.h)[>"]' "$file" |
        sed "s|^|FAILED: ${file#$1/}:|; s|$| (a system header outside src/platform)|" | grep . && failed=1
    grep -nE '#[[:space:]]*include[[:space:]]*"platform/' "$file" | grep -v '"platform/Platform\.h"' |
        sed "s|^|FAILED: ${file#$1/}:|; s|$| (only platform/Platform.h is the game's)|" | grep . && failed=1
    grep -n 'SDL_QuitSubSystem' "$file" |
        sed "s|^|FAILED: ${file#$1/}:|; s|$| (stop the video through platform::stopVideo)|" | grep . && failed=1
done
[ "$failed" -eq 0 ] && echo "no system header, other platform header or SDL_QuitSubSystem outside src/platform"
exit "$failed"
