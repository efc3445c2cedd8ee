#!/bin/sh
# debian/control's Build-Depends are exactly what playing needs (scripts/packages), less the
# compiler and make, which build-essential brings to every Debian build, and, marked <!nocheck>,
# what the build's own unit tests need (the unit list).
#   PackageListsTest.sh SOURCE_DIR
set -u
src=$1
work=$(mktemp -d -t ttt-packagelists.XXXXXX)
trap 'rm -rf "$work"' EXIT
play=$(sed -n 's/^play: //p' "$src/scripts/packages" | tr ' ' '\n' | grep -vx 'g++\|make' | sort)
unit=$(sed -n 's/^unit: //p' "$src/scripts/packages" | tr ' ' '\n' | grep . | sort)
depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$src/debian/control" | sed '$d' |
    sed 's/^Build-Depends://; s/,/\n/g' | sed 's/(.*)//; s/:native//; s/^ *//; s/ *$//' | grep . |
    grep -v '^debhelper-compat')
control=$(printf '%s\n' "$depends" | grep -v '<!nocheck>' | sort)
nocheck=$(printf '%s\n' "$depends" | sed -n 's/ *<!nocheck>$//p' | sort)
failed=0
differ() {  # WHAT LIST CONTROL
    echo "FAILED: $1:"
    printf '%s\n' "$2" >"$work/list"
    printf '%s\n' "$3" | diff "$work/list" - | sed 's/^/    /'
    failed=1
}
[ "$play" = "$control" ] ||
    differ "debian/control's Build-Depends differ from scripts/packages' play list" "$play" "$control"
[ "$unit" = "$nocheck" ] ||
    differ "debian/control's <!nocheck> Build-Depends differ from the unit list" "$unit" "$nocheck"
[ "$failed" -eq 0 ] && echo "ok: $(printf '%s ' $control), and for the tests $(printf '%s ' $nocheck)"
exit $failed
