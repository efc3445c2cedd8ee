#!/bin/sh
# scripts/fresh-check, stopped by SIGTERM while a root's mounts are up, removes its work directory
# and nothing else, whatever bytes the work directory's path holds: run with a TMPDIR that holds
# a space, a tab, a backslash and a newline, it must leave a decoy standing in for the host's X
# socket directory (bound into every root) whole. Runs in a private mount namespace of its own,
# where the decoy is bound over /tmp/.X11-unix, so the host's own is never at stake; the roots
# are made by a stand-in debootstrap, and a stand-in git waits where the clone would be made.
# SIGTERM comes twice, the second while the clean-up runs.
#   FreshCheckCleanupTest.sh FRESH_CHECK
set -u
script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
if [ "${TTT_FRESH_CLEANUP_NAMESPACE:-}" != "$$" ]; then
    [ "$(id -u)" -eq 0 ] || { echo "skipped: needs root, for mounts"; exit 0; }
    [ -d /tmp/.X11-unix ] || { echo "skipped: no /tmp/.X11-unix to stand a decoy over"; exit 0; }
    for p in $(sed -n 's/^host: //p' "$(dirname "$script")/packages"); do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            { echo "skipped: $p is not installed, which fresh-check would install"; exit 0; }
    done
    unshare --mount --propagation private true 2>/dev/null ||
        { echo "skipped: no private mount namespace here"; exit 0; }
    export TTT_FRESH_CLEANUP_NAMESPACE=$$
    exec unshare --mount --propagation private -- /bin/sh "$0" "$@"
fi
. "$(dirname "$0")/../support/processes.sh"
work_dir freshcleanup
mkdir "$work/decoy" "$work/decoy/kept-dir" "$work/bin"
echo "the host's" >"$work/decoy/kept"
echo "the host's" >"$work/decoy/kept-dir/inside"
mount --bind "$work/decoy" /tmp/.X11-unix
cat >"$work/bin/debootstrap" <<'STANDIN'
#!/bin/sh
# debootstrap --variant=minbase SUITE ROOT MIRROR SCRIPT
mkdir -p "$3/etc/apt/apt.conf.d" "$3/proc" "$3/sys" "$3/dev" "$3/tmp"
STANDIN
cat >"$work/bin/git" <<'STANDIN'
#!/bin/sh
echo "$$" >"$TTT_CLONE_MARK"
exec sleep 600
STANDIN
# An X server slow to end, so that a second SIGTERM lands while the clean-up waits for it.
cat >"$work/bin/Xvfb" <<'STANDIN'
#!/bin/sh
echo 99 >&3
trap 'sleep 3; exit 0' TERM
while :; do sleep 1; done
STANDIN
chmod +x "$work/bin/debootstrap" "$work/bin/git" "$work/bin/Xvfb"
tmp="$work/a space	a tab\\a backslash
a newline"
mkdir "$tmp"
PATH="$work/bin:$PATH" TMPDIR=$tmp TTT_CLONE_MARK="$work/cloning" \
    sh "$script" --play-only bookworm >"$work/log" 2>&1 </dev/null &
pid=$!
pids="$pids $pid"
failed=0
if ! appears "$work/cloning" 600; then
    echo "FAILED: no root was made:"
    cat "$work/log"
    exit 1
fi
# The clone is made once the root's mounts are up, which the waiting git sees in its namespace.
if ! grep -q '/root/tmp/\.X11-unix ' "/proc/$(cat "$work/cloning")/mounts"; then
    echo "FAILED: the root's mounts are not up while it clones"
    exit 1
fi
kill -TERM "$pid"
# A second one, as an impatient user or a supervisor's timeout sends: it once cut the removal of
# the work directory short.
sleep 1
kill -TERM "$pid" 2>/dev/null
if ! ends "$pid" 300; then
    echo "FAILED: fresh-check still runs 30 s after SIGTERM"
    failed=1
fi
if [ "$(cat "$work/decoy/kept" 2>/dev/null)" != "the host's" ] ||
    [ "$(cat "$work/decoy/kept-dir/inside" 2>/dev/null)" != "the host's" ]; then
    echo "FAILED: the X socket directory bound into the root was emptied: $(ls -A "$work/decoy")"
    failed=1
fi
if [ -n "$(ls -A "$tmp")" ]; then
    echo "FAILED: left behind in TMPDIR: $(ls -A "$tmp")"
    failed=1
fi
umount /tmp/.X11-unix
[ "$failed" -eq 0 ] && echo "ok: stopped with a root's mounts up, it removed its work and left the decoy whole"
exit $failed
