#!/bin/sh
# The asset generator fails, and leaves no partial file, when a file cannot be written whole: each
# kind of file it writes is pointed at /dev/full (every write fails: no space left).
#   AssetgenFullDiskTest.sh ASSETGEN
set -u
assetgen=$1
work=$(mktemp -d -t ttt-fulldisk.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
# A sound, a palette picture, a 24-bit picture (the icons), its true-colour copy.
for file in assets/sound/x.wav assets/gfx/x.png icons/48x48/apps/tictactoe.png \
    truecolour/gfx/o.png; do
    rm -rf "$work/out"
    mkdir -p "$work/out/$(dirname "$file")"
    ln -s /dev/full "$work/out/$file"
    if "$assetgen" "$work/out/assets" "$work/out/icons" "$work/out/truecolour" \
        >"$work/log" 2>&1; then
        echo "FAILED: $file could not be written, yet assetgen ended with 0"
        failed=1
    elif ! grep -q "cannot write .*$file" "$work/log"; then
        echo "FAILED: $file: no message naming it:"
        cat "$work/log"
        failed=1
    else
        echo "ok: $file: $(cat "$work/log")"
    fi
done
exit $failed
