#!/bin/sh
# The checks that keep each edition's code in its own program fail when one edition's routine is
# planted where it does not belong: each program handed to the link check as the other, and a
# main-edition declaration added to a copy of the shared headers.
#   RoomsPlantedTest.sh TESTS_BUILD_DIR MAIN_PROGRAM CLASSIC_PROGRAM SRC_DIR
set -u
here=$1
main=$2
classic=$3
src=$4
failed=0
fail() { echo "FAILED: $*"; failed=1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/ttt-planted.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP

# expect-failure WHAT PATTERN COMMAND...: the command fails, saying PATTERN.
expect_failure() {
    what=$1
    pattern=$2
    shift 2
    if "$@" >"$work/out" 2>&1; then
        fail "$what passed"
    elif ! grep -q -- "$pattern" "$work/out"; then
        fail "$what failed without '$pattern':"
        cat "$work/out"
    fi
}
expect_failure "the main program as the classic one" \
    "holds the main edition's routine updateGameStats(" sh "$here/LinkTest.sh" "$classic" "$main"
expect_failure "the classic program as the main one" \
    "holds the classic edition's routine classicPass(" sh "$here/LinkTest.sh" "$classic" "$main"

cp "$src"/*.h "$work/"
echo 'void drawSPlayer(ImageTable& images, const StringTable& strings);' >>"$work/GameStates.h"
expect_failure "a shared header declaring the main drawSPlayer" \
    "GameStates.h:.*drawSPlayer is one program's alone" \
    sh "$here/SharedHeadersTest.sh" "$main" "$classic" "$work"
[ "$failed" -eq 0 ] && echo "ok: each planted routine is found"
exit "$failed"
