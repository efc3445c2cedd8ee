#!/bin/sh
# Builds the Debian package from a copy of the source tree as a packager does
# (dpkg-buildpackage -us -uc -b), then extracts it into OUT/root.
#   PackageBuild.sh SOURCE_DIR OUT_DIR
set -eu
src=$1
out=$2
rm -rf "$out"
mkdir -p "$out/src"
tar -C "$src" --exclude=./.git --exclude='./build*' --exclude='./obj-*' \
    --exclude='./debian/tictactoe*' --exclude=./debian/.debhelper --exclude=./debian/files \
    --exclude=./debian/debhelper-build-stamp -cf - . | tar -C "$out/src" -xf -
jobs=$(nproc 2>/dev/null || echo 2)
if ! (cd "$out/src" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b) \
    >"$out/build.log" 2>&1; then
    tail -n 40 "$out/build.log"
    exit 1
fi
for deb in "$out"/tictactoe_*.deb; do
    echo "built $deb"
    dpkg-deb -x "$deb" "$out/root"
done
