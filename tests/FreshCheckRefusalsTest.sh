#!/bin/sh
# scripts/fresh-check refuses before it makes or mounts anything: a suite name that is not one
# (it would become a path), an unknown option, no suite, a user who is not root, and a
# temporary directory it cannot make its work directory in. Each: status 2, a message, nothing
# new in the temporary directory, no new mount.
#   FreshCheckRefusalsTest.sh FRESH_CHECK
set -u
script=$1
work=$(mktemp -d -t ttt-freshrefusals.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
failed=0
mounts_before=$(sort /proc/self/mounts)
refused() {  # WHAT COMMAND...: must end with 2, say why, and leave nothing
    what=$1
    shift
    status=0
    "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
    if [ "$status" -ne 2 ] || ! [ -s "$work/err" ]; then
        echo "FAILED: $what: status $status"
        cat "$work/out" "$work/err"
        failed=1
    elif [ -n "$(ls -A "$work/tmp")" ]; then
        echo "FAILED: $what: left $(ls -A "$work/tmp") behind"
        failed=1
    elif [ "$(sort /proc/self/mounts)" != "$mounts_before" ]; then
        echo "FAILED: $what: the mounts changed"
        failed=1
    else
        echo "ok: $what: $(head -n 1 "$work/err")"
    fi
}
for suite in ../../.. ../root /etc Bookworm "book worm" 'x;y' '' '$(id)' bookworm/../..; do
    refused "suite '$suite'" env TMPDIR="$work/tmp" sh "$script" --play-only "$suite"
done
refused "a good suite after a bad one" env TMPDIR="$work/tmp" sh "$script" bookworm ../x
refused "an unknown option" env TMPDIR="$work/tmp" sh "$script" --fast bookworm
refused "no suite" env TMPDIR="$work/tmp" sh "$script" --keep
if [ "$(id -u)" -eq 0 ]; then
    refused "an unwritable temporary directory" env TMPDIR="$work/no-such-dir" sh "$script" bookworm
    if command -v setpriv >/dev/null 2>&1; then
        refused "a user who is not root" setpriv --reuid=65534 --regid=65534 --clear-groups \
            env TMPDIR="$work/tmp" sh "$script" bookworm
    fi
else
    refused "a user who is not root" env TMPDIR="$work/tmp" sh "$script" bookworm
    echo "skipped: an unwritable temporary directory (the root check comes first; run as root)"
fi
exit $failed
