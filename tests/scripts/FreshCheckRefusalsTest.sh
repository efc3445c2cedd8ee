#!/bin/sh
# scripts/fresh-check refuses before it makes or mounts anything: a suite name that is not one
# (it would become a path), an unknown option, no suite, a user who is not root, a temporary
# directory it cannot make its work directory in, the root directory as that, and the script's
# own namespace marker set from outside. Each: status 2, a message, nothing new in the temporary
# directory, no new mount, and its own message, so that a refusal for another reason (the shell
# unable to read the script, say) fails.
#   FreshCheckRefusalsTest.sh FRESH_CHECK
set -u
work=$(mktemp -d -t ttt-freshrefusals.XXXXXX)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
# Run from a copy that any user can read, so that a user who is not root is refused by the
# script's own check, not by the shell failing to open it.
chmod 0755 "$work"
script=$work/fresh-check
cp "$1" "$script"
chmod 0644 "$script"
mkdir "$work/tmp"
failed=0
mounts_before=$(sort /proc/self/mounts)
refused() {  # WHAT SAYS COMMAND...: must end with 2, say SAYS (a grep pattern), and leave nothing
    what=$1 says=$2
    shift 2
    status=0
    "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
    if [ "$status" -ne 2 ] || ! grep -q -- "$says" "$work/err"; then
        echo "FAILED: $what: status $status, not saying '$says':"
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
    refused "suite '$suite'" "'$suite' is not a suite name" \
        env TMPDIR="$work/tmp" sh "$script" --play-only "$suite"
done
refused "a good suite after a bad one" "'../x' is not a suite name" \
    env TMPDIR="$work/tmp" sh "$script" bookworm ../x
refused "an unknown option" "unknown option --fast" \
    env TMPDIR="$work/tmp" sh "$script" --fast bookworm
refused "no suite" "^usage: " env TMPDIR="$work/tmp" sh "$script" --keep
if [ "$(id -u)" -eq 0 ]; then
    refused "an unwritable temporary directory" "cannot make a work directory in $work/no-such-dir" \
        env TMPDIR="$work/no-such-dir" sh "$script" bookworm
    # The work directory would be made at the top of the file system, and was left there.
    before=$(ls -d /fresh-check.* 2>/dev/null)
    refused "TMPDIR=/" "TMPDIR is the root directory" env TMPDIR=/ sh "$script" bookworm
    if [ "$(ls -d /fresh-check.* 2>/dev/null)" != "$before" ]; then
        echo "FAILED: TMPDIR=/: left $(ls -d /fresh-check.* 2>/dev/null) behind"
        failed=1
    fi
    # The variable that tells the script it runs in its own namespace, set from outside.
    refused "FRESH_CHECK_WORK from outside" "FRESH_CHECK_WORK is set by the script itself" \
        env FRESH_CHECK_WORK=/ TMPDIR="$work/tmp" sh "$script" bookworm
    if command -v setpriv >/dev/null 2>&1; then
        refused "a user who is not root" "needs root" \
            setpriv --reuid=65534 --regid=65534 --clear-groups \
            env TMPDIR="$work/tmp" sh "$script" bookworm
    else
        echo "skipped: a user who is not root (no setpriv to become one)"
    fi
else
    refused "a user who is not root" "needs root" env TMPDIR="$work/tmp" sh "$script" bookworm
    echo "skipped: an unwritable temporary directory (the root check comes first; run as root)"
fi
exit $failed
