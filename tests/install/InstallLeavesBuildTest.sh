#!/bin/sh
# An install changes nothing in the build tree (same files, owners, modes and times), so that a
# `sudo cmake --install` leaves nothing there that the user can no longer write. CMake's own
# install_manifest.txt, written there on purpose, and ctest's Testing/ are left out.
#   InstallLeavesBuildTest.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d -t ttt-install.XXXXXX)
trap 'rm -rf "$work"' EXIT
snapshot() {
    (cd "$build" && find . \( -path ./Testing -o -path ./install_manifest.txt \) -prune -o \
        -printf '%p %U:%G %m %T@\n' | sort)
}
snapshot >"$work/before"
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/log" 2>&1 ||
    { cat "$work/log"; exit 1; }
snapshot >"$work/after"
if ! diff -u "$work/before" "$work/after"; then
    echo "FAILED: the install changed the build tree"
    exit 1
fi
[ -f "$work/root/usr/share/applications/org.noughtsandcrosses.TicTacToe.desktop" ] ||
    { echo "FAILED: nothing installed"; exit 1; }
grep -qx "$work/root/usr/share/applications/org.noughtsandcrosses.TicTacToe.desktop" \
    "$build/install_manifest.txt" || { echo "FAILED: the desktop entry is not in the manifest"; exit 1; }
echo "ok: the build tree is as it was"
