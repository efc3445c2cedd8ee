#!/bin/sh
# The close-window helper that scripts/fresh-check uses on the host: on a private Xvfb it finds
# the classic program's window by its caption and asks it to close, and the program ends with 0;
# told the PID of a program that fails at once, it gives up as soon as that program has ended.
#   CloseWindowTest.sh CLOSE_WINDOW PROGRAM ASSET_DIR CAPTION
set -u
helper=$1 program=$2 assets=$3 caption=$4
. "$(dirname "$0")/../support/processes.sh"
work_dir closewindow
private_display || exit 1
# As the real-window harness starts the programs: sdl12-compat asked for SDL 2's plain X11 path,
# which is all SDL 1.2.15 has (its OpenGL path stalls now and then on llvmpipe).
(cd "$assets" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    SDL_FRAMEBUFFER_ACCELERATION=0 exec "$program") >"$work/game.log" 2>&1 &
game=$!
pids="$pids $game"
"$helper" "$caption" 30 || { echo "FAILED: no window captioned '$caption'"; exit 1; }
wait "$game"
status=$?
[ "$status" -eq 0 ] || { echo "FAILED: the program ended with $status:"; cat "$work/game.log"; exit 1; }
echo "ok: '$caption' found, closed, ended with 0"

sh -c 'exit 3' &
failing=$!
start=$(date +%s)
"$helper" "$caption" 60 "$failing" 2>"$work/helper.log"
status=$?
took=$(($(date +%s) - start))
wait "$failing"
if [ "$status" -ne 1 ] || [ "$took" -gt 5 ]; then
    echo "FAILED: for a program that failed at once: status $status after $took s:"
    cat "$work/helper.log"
    exit 1
fi
echo "ok: a program that failed at once ended the wait after $took s"
