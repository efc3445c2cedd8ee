#!/bin/sh
# What scripts/release refuses, and what it leaves when it stops: a tree with uncommitted
# changes, and a version without its NEWS.md section, are refused before anything is made; a
# release stopped by TERM halfway leaves no release and no work, and nothing of it running.
# Each case in a clone of the committed tree of its own.
#   ReleaseRefusalsTest.sh SOURCE_DIR
set -u
src=$1
. "$(dirname "$0")/../support/processes.sh"
if ! git -C "$src" rev-parse --verify -q HEAD >/dev/null 2>&1; then
    echo "skipped: $src is not a git checkout, which the release is made from"
    exit 0
fi
work_dir release-refusals
failed=0
fail() { echo "FAILED: $*"; failed=1; }
clone() {  # NAME: a clone of HEAD in $work/NAME, as $tree
    tree=$work/$1
    git clone -q --no-local "$src" "$tree" || { echo "FAILED: no clone"; exit 1; }
    git -C "$tree" config user.name test && git -C "$tree" config user.email test@localhost
}
# Nothing of a release, nor of its work, is there.
nothing_left() {  # WHAT
    [ -e "$tree/release" ] && fail "$1: left $(ls -R "$tree/release" | head -n 5)"
    ls -d "$tree"/build-release/release.* >/dev/null 2>&1 &&
        fail "$1: left its work, $(ls -d "$tree"/build-release/release.*)"
    return 0
}

clone dirty
echo "a change" >>"$tree/README.md"
if sh "$tree/scripts/release" >"$work/dirty.out" 2>&1; then
    fail "a tree with uncommitted changes was released"
fi
grep -q "not committed" "$work/dirty.out" || fail "the refusal does not say why: $(cat "$work/dirty.out")"
nothing_left "the uncommitted change"

clone news
version=$(sed -n 's/^project(tictactoe VERSION \([0-9.]*\) .*/\1/p' "$tree/CMakeLists.txt")
sed -i "s/^## $version (/## 0.0.0 (/" "$tree/NEWS.md"
git -C "$tree" commit -qam "NEWS without this version's section"
if sh "$tree/scripts/release" >"$work/news.out" 2>&1; then
    fail "a version without its NEWS.md section was released"
fi
grep -q "NEWS.md has no section '## $version" "$work/news.out" ||
    fail "the refusal does not name the section: $(cat "$work/news.out")"
nothing_left "the missing section"

# Stopped once its work has begun: the source package's step, or a later one.
clone stopped
sh "$tree/scripts/release" >"$work/stopped.out" 2>&1 &
release=$!
pids="$pids $release"
tries=0
until ls -d "$tree"/build-release/release.*/tarball >/dev/null 2>&1 || [ "$tries" -ge 600 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
[ "$tries" -lt 600 ] || fail "the release never began: $(cat "$work/stopped.out")"
kill -TERM "$release"
ends "$release" 300 || fail "scripts/release still runs 30 s after TERM"
wait "$release"
status=$?
[ "$status" -ne 0 ] || fail "a stopped release ended with status 0"
nothing_left "TERM"
# Nothing it started still runs in the clone.
for stat in /proc/[0-9]*/cwd; do
    case "$(readlink "$stat" 2>/dev/null)" in
    "$tree" | "$tree"/*) fail "still running in the clone: $(cat "${stat%/cwd}/cmdline" | tr '\0' ' ')" ;;
    esac
done

[ "$failed" -eq 0 ] && echo "ok: a dirty tree and a missing NEWS section refused, a stopped release leaves nothing"
exit $failed
