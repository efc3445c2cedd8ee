#!/bin/sh
# The release tarball and the source package a sponsor takes: scripts/release gives the same
# bytes twice from the same commit, holding the committed tree alone (no debian/, no build trees,
# no editor or Python droppings); scripts/package --source makes a 3.0 (quilt) source package
# whose upstream tarball is that very tarball, and which dpkg-source unpacks again.
#   ReleaseTest.sh SOURCE_DIR
set -u
src=$1
. "$(dirname "$0")/../support/processes.sh"
if ! git -C "$src" rev-parse --verify -q HEAD >/dev/null 2>&1; then
    echo "skipped: $src is not a git checkout, which the release is made from"
    exit 0
fi
work_dir release
failed=0
fail() { echo "FAILED: $*"; failed=1; }
first=$(sh "$src/scripts/release" --tarball "$work/one" | tail -n 1)
second=$(sh "$src/scripts/release" --tarball "$work/two" | tail -n 1)
[ -f "$first" ] && [ -f "$second" ] || { echo "FAILED: no tarball: $first $second"; exit 1; }
cmp -s "$first" "$second" || fail "two releases of one commit differ"
version=$(sed -n 's/^project(tictactoe VERSION \([0-9.]*\) .*/\1/p' "$src/CMakeLists.txt")
[ "$(basename "$first")" = "tictactoe-$version.tar.gz" ] || fail "named $(basename "$first")"
tar -tzf "$first" >"$work/list"
grep -v "^tictactoe-$version/" "$work/list" | grep -q . && fail "a file outside tictactoe-$version/"
if grep -E "^[^/]+/(debian|build[^/]*|obj-[^/]*)/|__pycache__|~$|\.swp$|\.orig$|\.rej$" "$work/list"; then
    fail "the tarball holds the files above"
fi
[ "$(git -C "$src" ls-files -- . ':(exclude)debian' | wc -l)" -eq "$(grep -vc '/$' "$work/list")" ] ||
    fail "the tarball does not hold exactly the committed files"
out=$(sh "$src/scripts/package" --source "$work/source" 2>"$work/source.err" | tail -n 1)
dsc=$(ls "$work/source"/tictactoe_*.dsc 2>/dev/null)
if [ -z "$dsc" ]; then
    fail "no .dsc: $(cat "$work/source.err")"
else
    grep -qx 'Format: 3.0 (quilt)' "$dsc" || fail "$dsc is not 3.0 (quilt)"
    cmp -s "$first" "$work/source/tictactoe_$version.orig.tar.gz" ||
        fail "the upstream tarball is not the release tarball"
    (cd "$work/source" && dpkg-source -x "$(basename "$dsc")" unpacked >/dev/null 2>&1) ||
        fail "dpkg-source cannot unpack $dsc"
    [ -f "$work/source/unpacked/debian/control" ] && [ -f "$work/source/unpacked/CMakeLists.txt" ] ||
        fail "the unpacked source lacks its packaging or its build"
fi
[ "$out" = "$work/source" ] || fail "scripts/package --source named '$out', not its directory"
[ "$failed" -eq 0 ] && echo "ok: tictactoe-$version.tar.gz twice the same, and its source package"
exit $failed
