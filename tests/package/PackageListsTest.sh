#!/bin/sh
# debian/control's Build-Depends are exactly what playing needs (scripts/packages), less the
# compiler and make, which build-essential brings to every Debian build.
#   PackageListsTest.sh SOURCE_DIR
set -u
src=$1
work=$(mktemp -d -t ttt-packagelists.XXXXXX)
trap 'rm -rf "$work"' EXIT
play=$(sed -n 's/^play: //p' "$src/scripts/packages" | tr ' ' '\n' | grep -vx 'g++\|make' | sort)
control=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$src/debian/control" | sed '$d' |
    sed 's/^Build-Depends://; s/,/\n/g' | sed 's/(.*)//; s/^ *//; s/ *$//' | grep . |
    grep -v '^debhelper-compat' | sort)
if [ "$play" != "$control" ]; then
    echo "FAILED: debian/control's Build-Depends differ from scripts/packages' play list:"
    printf '%s\n' "$play" >"$work/play"
    printf '%s\n' "$control" | diff "$work/play" - | sed 's/^/    /'
    exit 1
fi
echo "ok: $(printf '%s ' $control)"
