#!/bin/sh
# The Debian package builds reproducibly: a second build from the same source, with these
# variations from the first (the package_build fixture's), gives bit-identical .deb files:
#   - another directory, deeper and differently named (the build path; without blanks, which
#     dpkg-buildflags cannot map out of the debug information);
#   - another time zone, TZ=XYZ-13:45 (a POSIX zone, so no tzdata is needed);
#   - another locale, LC_ALL=C.UTF-8, and LANGUAGE set;
#   - another umask, 0002;
#   - another build time: it runs later, while SOURCE_DATE_EPOCH comes from debian/changelog, as
#     dpkg-buildpackage sets it.
# The generated pictures and sounds, the manual pages and the metainfo are inside the packages
# compared. When they differ, diffoscope's summary is printed where diffoscope is installed, and
# the files that differ otherwise.
#   PackageReproducibleTest.sh SOURCE_DIR FIRST_PACKAGE_DIR
set -u
src=$1
first=$2
work=$(mktemp -d -t ttt-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT
second="$work/another-place/deeper"
mkdir -p "$second"
if ! (umask 0002 && env TZ=XYZ-13:45 LC_ALL=C.UTF-8 LANGUAGE=fr "$src/scripts/package" "$second") \
    >"$work/build.log" 2>&1; then
    echo "FAILED: the second build failed:"
    tail -n 30 "$work/build.log"
    exit 1
fi
failed=0
count=0
for deb in "$first"/*.deb; do
    name=$(basename "$deb")
    count=$((count + 1))
    if cmp -s "$deb" "$second/$name"; then
        echo "ok: $name is bit-identical"
        continue
    fi
    failed=1
    echo "FAILED: $name differs between the two builds"
    if command -v diffoscope >/dev/null 2>&1; then
        diffoscope --text - --max-report-size 20000 "$deb" "$second/$name" | head -n 80
    else
        for side in a b; do mkdir -p "$work/$side"; done
        dpkg-deb -R "$deb" "$work/a"
        dpkg-deb -R "$second/$name" "$work/b"
        diff -rq "$work/a" "$work/b"
        rm -rf "$work/a" "$work/b"
    fi
done
[ "$count" -gt 0 ] || { echo "FAILED: no package in $first"; exit 1; }
exit $failed
