#!/bin/sh
# web/take-assets.py takes the files it is named and no others, each only if a regular file, and
# says why it left one out in the game's own words: a backup and a dotfile beside the assets stay
# out, a link (to a file or a folder) is not followed, a FIFO, a socket and a device are refused
# without being opened (a FIFO's waiting writer would be let go by an open).
#   TakeAssetsTest.sh TAKE_ASSETS
set -u
take=$1
. "$(dirname "$0")/../support/processes.sh"
work_dir takeassets
src=$work/src out=$work/out
mkdir -p "$src/gfx" "$src/sound" "$src/font" "$work/private/images"
echo picture >"$src/gfx/x.png"
echo backup >"$src/gfx/x.png~"
echo secret >"$src/gfx/secret.txt"
echo secret >"$src/sound/.env"
echo private >"$work/private/o.png"
echo private >"$work/private/images/x.png"
ln -s "$work/private/o.png" "$src/gfx/o.png"
ln -s "$work/private/images" "$src/images"
mkfifo "$src/sound/x.wav"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$src/sound/o.wav"
# The FIFO's writer is let go only by an open of its other end.
(exec 3>"$src/sound/x.wav" && echo opened >"$work/fifo-opened") &
writer=$!
pids="$pids $writer"
device=""
if [ "$(id -u)" -eq 0 ] && mknod "$src/font/arcade.ttf" c 1 3 2>/dev/null; then device=yes; fi
status=0
timeout 30 python3 "$take" "$src" "$out" gfx/x.png gfx/o.png sound/x.wav sound/o.wav \
    images/x.png font/arcade.ttf 2>"$work/err" || status=$?
failed=0
fail() { echo "FAILED: $*"; failed=1; }
[ "$status" -eq 0 ] || fail "ended with $status: $(cat "$work/err")"
taken=$(cd "$out" && find . -type f | sort | tr '\n' ' ')
[ "$taken" = "./gfx/x.png " ] || fail "took $taken"
expect() {  # FILE WORDS
    grep -qxF "$take: left out $src/$1: $2" "$work/err" || fail "$1 not left out as '$2': $(cat "$work/err")"
}
expect gfx/o.png "a symbolic link"
expect images/x.png "a symbolic link"
expect sound/x.wav "not a regular file"
expect sound/o.wav "not a regular file"
if [ -n "$device" ]; then expect font/arcade.ttf "not a regular file"; else
    expect font/arcade.ttf "no such file or directory"; fi
[ -e "$work/fifo-opened" ] && fail "the FIFO was opened"
# Let the writer go.
exec 4<>"$src/sound/x.wav"
exec 4<&-
status=0
python3 "$take" "$src" "$out" ../gfx/x.png 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "a name climbing out of the assets was taken ($status)"
[ "$failed" -eq 0 ] && echo "ok: only the named regular files taken, each refusal in the game's words"
exit $failed
