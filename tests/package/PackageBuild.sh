#!/bin/sh
# Builds the Debian package with scripts/package, as the README says, into OUT_DIR, then
# extracts it into OUT_DIR/root.
#   PackageBuild.sh SOURCE_DIR OUT_DIR
set -eu
src=$1
out=$2
rm -rf "$out"
"$src/scripts/package" "$out" >"$out.log" 2>&1 || { cat "$out.log"; exit 1; }
cat "$out.log"
[ "$(tail -n 1 "$out.log")" = "$(cd "$out" && pwd -P)" ] ||
    { echo "FAILED: the last line does not name the output directory"; exit 1; }
rm -f "$out.log"
for deb in "$out"/tictactoe_*.deb; do
    echo "built $deb"
    dpkg-deb -x "$deb" "$out/root"
done
