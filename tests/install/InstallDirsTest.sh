#!/bin/sh
# The install directories must be relative to the prefix (the launchers find the programs and the
# data by relative paths): configuring with an absolute one, or one that climbs out with '..',
# stops with a message saying what is expected.
#   InstallDirsTest.sh SOURCE_DIR
set -u
src=$1
work=$(mktemp -d -t ttt-installdirs.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
for setting in TTT_INSTALL_PROGRAMS=/usr/lib/games/tictactoe TTT_INSTALL_DATA=/usr/share/games/x \
    TTT_INSTALL_LAUNCHERS=/usr/games TTT_INSTALL_DATA=share/../../etc TTT_INSTALL_LAUNCHERS=..; do
    rm -rf "$work/build"
    if cmake -S "$src" -B "$work/build" "-D$setting" >"$work/log" 2>&1; then
        echo "FAILED: -D$setting was accepted"
        failed=1
    elif ! tr '\n' ' ' <"$work/log" | tr -s ' ' | grep -q "give a path relative to the install prefix"; then
        echo "FAILED: -D$setting refused without saying what is expected:"
        cat "$work/log"
        failed=1
    else
        echo "ok: -D$setting refused"
    fi
done
exit $failed
