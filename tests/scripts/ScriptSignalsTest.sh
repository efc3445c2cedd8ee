#!/bin/sh
# A script that builds ends at once on SIGTERM, SIGINT or SIGHUP, with the build it started and
# what it made: scripts/package is sent each signal while its build (a stand-in dpkg-buildpackage
# that waits) runs, and must end within 5 s, its build gone and its source copy removed (the
# build's log stays).
#   ScriptSignalsTest.sh PACKAGE_SCRIPT
set -u
script=$1
. "$(dirname "$0")/../support/processes.sh"
work_dir scriptsignals
mkdir "$work/bin"
# The build: says where it runs, then waits as a long build does.
cat >"$work/bin/dpkg-buildpackage" <<'STANDIN'
#!/bin/sh
echo "$$ $(pwd)" >"$TTT_BUILD_MARK"
exec sleep 600
STANDIN
chmod +x "$work/bin/dpkg-buildpackage"
failed=0
for signal in TERM INT HUP; do
    out=$work/out-$signal mark=$work/mark-$signal
    mkdir "$out"
    # As from a terminal: a background job of a script starts with SIGINT ignored.
    PATH="$work/bin:$PATH" TTT_BUILD_MARK=$mark env --default-signal=INT,TERM,HUP \
        sh "$script" "$out" >"$work/log" 2>&1 </dev/null &
    pid=$!
    pids="$pids $pid"
    if ! appears "$mark" 600; then
        echo "FAILED: SIG$signal: the build never started:"
        cat "$work/log"
        failed=1
        continue
    fi
    read -r build copy <"$mark"
    kill -s "$signal" "$pid"
    if ! ends "$pid" 50; then
        echo "FAILED: SIG$signal: the script still runs 5 s later"
        failed=1
    elif alive "$build"; then
        echo "FAILED: SIG$signal: the build still runs"
        kill -9 "$build" 2>/dev/null
        failed=1
    elif [ -e "$copy" ] || [ -n "$(ls -A "$out" | grep -vx build.log)" ]; then
        echo "FAILED: SIG$signal: left behind: $(ls -A "$out")"
        failed=1
    else
        echo "ok: SIG$signal: ended in $((waited * 100)) ms, its build and its copy gone"
    fi
done
exit $failed
