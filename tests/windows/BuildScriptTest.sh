#!/bin/sh
# scripts/windows cannot be fooled: a kept library that is broken (one DLL cut short) is said
# and built again, a stale half a zip from a stopped run is not added to, and a second run
# started at once waits for the first. Both runs end with 0; the zip holds exactly the folder,
# no part is left, and the sums match. Runs scripts/windows twice, on the checkout's own
# build-windows/, which it leaves whole.
#   BuildScriptTest.sh SOURCE_DIR VERSION
set -u
top=$1 version=$2
out=$top/build-windows
name=tictactoe-$version-windows-x64
[ -d "$out/$name" ] || { echo "SKIPPED: no Windows build at $out: scripts/windows makes it"; exit 77; }
dll=$(ls "$out"/deps-*/bin/SDL_mixer.dll 2>/dev/null | head -n 1)
[ -n "$dll" ] || { echo "SKIPPED: no kept libraries in $out"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/ttt-windows-script.XXXXXX") || exit 1
first="" second=""
cleanup() {
    for p in $first $second; do kill "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
failed=0
fail() { echo "FAILED: $*"; failed=1; }

head -c 1000 "$dll" >"$work/cut" && cat "$work/cut" >"$dll"
echo "not a zip, and not in the folder" >"$out/$name.zip.part"
"$top/scripts/windows" >"$work/first.log" 2>&1 &
first=$!
# The second once the first holds the lock (it has said where its libraries stand by then).
for _ in $(seq 600); do grep -q '^== the libraries' "$work/first.log" && break; sleep 0.1; done
"$top/scripts/windows" >"$work/second.log" 2>&1 &
second=$!
wait "$first" || fail "the first run failed: $(tail -n 5 "$work/first.log")"
first=""
wait "$second" || fail "the second run failed: $(tail -n 5 "$work/second.log")"
second=""
grep -q 'not as they were built, so they are built again' "$work/first.log" ||
    fail "the cut DLL was not found: $(grep '^==' "$work/first.log" | head -n 5)"
grep -q 'another scripts/windows is building' "$work/second.log" ||
    fail "the second run did not wait for the first"
ls "$out"/*.part >/dev/null 2>&1 && fail "left behind: $(ls "$out"/*.part)"
(cd "$out" && find "$name" -type f -print | LC_ALL=C sort) >"$work/folder"
unzip -Z1 "$out/$name.zip" | sed 's|/$||' | LC_ALL=C sort >"$work/zip"
cmp -s "$work/folder" "$work/zip" || fail "the zip is not the folder: $(diff "$work/folder" "$work/zip" | head -n 5)"
(cd "$out" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match"
[ "$failed" -eq 0 ] && echo "ok: the broken library was built again, the second run waited, the zip is the folder"
exit "$failed"
