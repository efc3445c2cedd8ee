#!/bin/sh
# What a search and a player find in the package: its description names the game as people
# search for it (tic-tac-toe, noughts and crosses) and says there is no computer opponent, and
# its documentation is the players' README, with the installed paths, not the developers'. And
# its build ran the headless unit tests, which passed. A native Wayland window drawn by SDL 2 or
# 3 has a title bar and a close button only where a libdecor plugin is installed, on
# compositors that draw none themselves (GNOME's): the package recommends one.
#   PackageContentsTest.sh OUT_DIR     (as left by PackageBuild.sh)
set -u
out=$1
failed=0
fail() { echo "FAILED: $*"; failed=1; }
deb=$(ls "$out"/tictactoe_*.deb | grep -v dbgsym)
description=$(dpkg-deb -f "$deb" Description)
for words in tic-tac-toe "noughts and crosses" "no computer opponent"; do
    echo "$description" | grep -qi -- "$words" || fail "the description does not say '$words'"
done
# The plugin each desktop's default brings first, then any: cairo's was named before it.
dpkg-deb -f "$deb" Recommends | grep -q '^default-libdecor-0-plugin-1 | libdecor-0-plugin-1' ||
    fail "the package recommends no libdecor plugin, or not the default first: '$(dpkg-deb -f "$deb" Recommends)'"
doc=$out/root/usr/share/doc/tictactoe
[ -f "$doc/README" ] || fail "no players' README in $doc: $(ls "$doc")"
ls "$doc" | grep -q '^README\.md' && fail "the developers' README.md is shipped"
grep -q "/usr/games/tictactoe" "$doc/README" 2>/dev/null ||
    fail "the README does not say where the launchers are"
grep -Eq '^100% tests passed, 0 tests failed out of [1-9]' "$out/build.log" ||
    fail "the package's build ran no unit tests, or not all passed"
[ "$failed" -eq 0 ] && echo "ok: the description, the decorations, the players' README, the unit tests at build time"
exit $failed
