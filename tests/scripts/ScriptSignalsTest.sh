#!/bin/sh
# A script that builds ends at once on SIGTERM, SIGINT or SIGHUP, with the build it started and
# what it made: scripts/package is sent each signal while its build (a stand-in dpkg-buildpackage
# that waits) runs, and must end within 5 s, its build gone and its source copy removed (the
# build's log stays). And a build stopped while its linker writes leaves no half-written program:
# a script running make through the scripts' own `run` is sent each signal while a stand-in
# linker has written half its output and waits, and make must have deleted that output.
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

# The stopped link: make, run as the scripts run their builds, with a linker that writes half.
children=$(cd "$(dirname "$script")" && pwd)/children.sh
mkdir "$work/link"
cat >"$work/link/half-linker" <<'STANDIN'
#!/bin/sh
printf 'half a program' >"$1"
echo "$$" >linking
exec sleep 600
STANDIN
chmod +x "$work/link/half-linker"
printf 'program:\n\t./half-linker program\n' >"$work/link/Makefile"
printf '. "%s"\nrun make -s -C "%s" program\n' "$children" "$work/link" >"$work/link/build.sh"
for signal in TERM INT HUP; do
    rm -f "$work/link/program" "$work/link/linking"
    (cd "$work/link" && exec env --default-signal=INT,TERM,HUP sh build.sh) \
        >"$work/link.log" 2>&1 </dev/null &
    pid=$!
    pids="$pids $pid"
    if ! appears "$work/link/linking" 100; then
        echo "FAILED: SIG$signal: the link never started:"
        cat "$work/link.log"
        failed=1
        continue
    fi
    kill -s "$signal" "$pid"
    if ! ends "$pid" 100; then
        echo "FAILED: SIG$signal: the build script still runs 10 s later"
        failed=1
    elif [ -e "$work/link/program" ]; then
        echo "FAILED: SIG$signal: the half-written program is left for the next build to accept"
        failed=1
    else
        echo "ok: SIG$signal: the stopped link left no program"
    fi
done
exit $failed
