#!/bin/sh
# Every file the asset generator writes is known to the build: delete any one of them, build,
# and it is back. Runs in a build directory of its own, so the suite's assets stay put.
#   GeneratedFilesTest.sh SOURCE_DIR
set -eu
src=$1
work=$(mktemp -d -t ttt-generated.XXXXXX)
trap 'rm -rf "$work"' EXIT
cmake -S "$src" -B "$work" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work" --target assets >/dev/null
failed=0
count=0
for dir in assets assets-truecolour icons; do
    for file in $(cd "$work" && find "$dir" -type f | sort); do
        count=$((count + 1))
        rm "$work/$file"
        cmake --build "$work" --target assets >/dev/null
        if [ -f "$work/$file" ]; then
            echo "ok: $file made again"
        else
            echo "FAILED: $file deleted and not made again"
            failed=1
        fi
    done
done
[ "$count" -ge 40 ] || { echo "FAILED: only $count generated files found"; exit 1; }
exit $failed
