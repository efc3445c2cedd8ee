#!/bin/sh
# Set-up, play and the web build in a checkout whose path holds a space, a `$`, a `'` and a
# letter outside ASCII: a copy of this checkout's files is set up there with scripts/setup, the
# classic edition started with scripts/play on a private Xvfb and closed, and the web edition
# built with scripts/web --build. (CMake itself refuses a `;` or a `\` in the path.)
#   OddPathTest.sh SOURCE_DIR CLOSE_WINDOW
set -u
src=$1
helper=$2
command -v git >/dev/null && [ -e "$src/.git" ] || { echo "SKIPPED: $src is no git checkout"; exit 77; }
. "$(dirname "$0")/../support/processes.sh"
work_dir oddpath
top="$work/a b\$c'd é/tictactoe"
mkdir -p "$top"
# The files of this checkout as they are now, committed or not.
git -C "$src" ls-files -z | (cd "$src" && tar --null -T - -cf -) | (cd "$top" && tar -xf -) ||
    { echo "FAILED: copying the checkout"; exit 1; }

"$top/scripts/setup" >"$work/setup.log" 2>&1 || { echo "FAILED: scripts/setup:"; tail -20 "$work/setup.log"; exit 1; }
echo "ok: scripts/setup built it"

private_display || exit 1
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
    "$top/scripts/play" classic >"$work/play.log" 2>&1 &
game=$!
pids="$pids $game"
"$helper" "Tic-Tac-Toe v1.0" 120 "$game" ||
    { echo "FAILED: scripts/play showed no window:"; tail -20 "$work/play.log"; exit 1; }
wait "$game"
status=$?
[ "$status" -eq 0 ] || { echo "FAILED: scripts/play ended with $status:"; tail -20 "$work/play.log"; exit 1; }
echo "ok: scripts/play showed the classic edition, which ended with 0 when closed"

"$top/scripts/web" --build >"$work/web.log" 2>&1 || { echo "FAILED: scripts/web --build:"; tail -20 "$work/web.log"; exit 1; }
for file in index.html index.js index.wasm index.data classic/index.wasm classic/index.data sw.js; do
    [ -s "$top/build-web/site/$file" ] || { echo "FAILED: the site has no $file"; exit 1; }
done
echo "ok: scripts/web --build built both editions"
