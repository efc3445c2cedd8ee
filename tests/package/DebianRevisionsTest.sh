#!/bin/sh
# A rebuild that Debian makes of the same upstream version must build: a binNMU (+b1, written
# by dch --bin-nmu) and a stable update (+deb13u1), each with dch's entry on top of a copy of the
# source. The first upload's -1 is package_build's. The package carries the revision; its manual
# page and metainfo keep the upstream version and its release date.
#   DebianRevisionsTest.sh SOURCE_DIR VERSION DATE
set -u
src=$1
version=$2
date=$3
work=$(mktemp -d -t ttt-revisions.XXXXXX)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
failed=0
fail() { echo "FAILED: $*"; failed=1; }
export DEBFULLNAME="A rebuilder" DEBEMAIL=rebuilder@example.org
jobs=$(nproc 2>/dev/null || echo 2)
for revision in "$version-1+b1" "$version-1+deb13u1"; do
    failed_before=$failed
    copy=$work/$revision/tictactoe-$version
    mkdir -p "$copy"
    tar -C "$src" --exclude=./.git --exclude='./build*' --exclude='./obj-*' \
        --exclude='./debian/tictactoe' --exclude='./debian/tictactoe-dbgsym' \
        --exclude=./debian/.debhelper --exclude=./debian/files --exclude='./debian/*.substvars' \
        --exclude=./debian/debhelper-build-stamp --exclude='./debian/*.debhelper.log' \
        -cf - . | tar -C "$copy" -xf -
    case "$revision" in
    *+b1) (cd "$copy" && dch --bin-nmu "Rebuild against newer libraries.") ;;
    *) (cd "$copy" && dch --newversion "$revision" --distribution trixie --force-distribution \
        "A stable update.") ;;
    esac
    echo "debian/changelog: $(head -n 1 "$copy/debian/changelog")"
    if ! (cd "$copy" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -us -uc -b) \
        >"$work/build.log" 2>&1; then
        tail -n 30 "$work/build.log"
        fail "$revision did not build"
        continue
    fi
    deb=$(ls "$work/$revision"/tictactoe_*.deb | grep -v dbgsym)
    [ "$(dpkg-deb -f "$deb" Version)" = "$revision" ] ||
        fail "$deb is version '$(dpkg-deb -f "$deb" Version)', not $revision"
    dpkg-deb -x "$deb" "$work/$revision/root"
    root=$work/$revision/root/usr/share
    zcat "$root/man/man6/tictactoe.6.gz" | grep -qF ".TH TICTACTOE 6 \"$date\" \"tictactoe $version\"" ||
        fail "$revision: the manual page is not of $version, $date: $(zcat "$root/man/man6/tictactoe.6.gz" | grep '^\.TH')"
    # The newest release the metainfo lists, with its description.
    grep -qF "<release version=\"$version\" date=\"$date\">" \
        "$root/metainfo/org.noughtsandcrosses.TicTacToe.metainfo.xml" ||
        fail "$revision: the metainfo's release is not $version of $date"
    [ "$failed" -eq "$failed_before" ] && echo "ok: $revision built, of $version ($date)"
done
exit $failed
