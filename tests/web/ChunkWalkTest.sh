#!/bin/sh
# The PNG chunk walk built by Emscripten and run in Node.js, as the web edition runs it.
#   ChunkWalkTest.sh EMXX NODE SOURCE_DIR
set -u
emxx=$1
node=$2
top=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/ttt-chunkwalk.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
# em++'s own JavaScript needs the modules Debian keeps in /usr/share/nodejs (as web/build says).
NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" "$emxx" -std=c++17 -O2 -Wall -Wextra \
    -I"$top/src" "$top/tests/web/ChunkWalk.cpp" "$top/src/platform/AssetChecks.cpp" \
    -sENVIRONMENT=node -sSINGLE_FILE=1 -o "$work/walk.js" || { echo "FAILED: em++"; exit 1; }
timeout 60 "$node" "$work/walk.js" >"$work/out" 2>&1
status=$?
cut -c1-200 "$work/out"
[ "$status" -eq 124 ] && echo "FAILED: the walk did not end within 60 s"
[ "$status" -eq 0 ] && echo "ok: every walk ended with the signature alone"
exit "$status"
