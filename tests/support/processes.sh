# Sourced by the shell tests that start a process and wait on it. Times are in tenths of a
# second.

# work_dir NAME: $work, a directory of the test's own under the temporary directory; however the
# test ends, signals included, every PID in $pids is killed and $work removed.
work_dir() {
    work=$(mktemp -d -t "ttt-$1.XXXXXX") || exit 1
    pids=""
    trap 'for p in $pids; do kill -9 "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
}

# alive PID: running, not merely a zombie waiting for init to reap it.
alive() {
    state=$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)
    [ -n "$state" ] && [ "$state" != Z ]
}

# appears FILE TENTHS: waits until FILE holds something; false when it did not in time.
appears() {
    tries=0
    while ! [ -s "$1" ] && [ "$tries" -lt "$2" ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    [ -s "$1" ]
}

# ends PID TENTHS: waits until PID no longer runs, the tenths it took in `waited`; false when it
# still runs.
ends() {
    waited=0
    while alive "$1" && [ "$waited" -lt "$2" ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    ! alive "$1"
}

# private_display: an Xvfb of the test's own as DISPLAY, its PID in $pids; false, saying why,
# when it did not start.
private_display() {
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids="$pids $!"
    exec 3>&-
    appears "$work/display" 100 || { echo "FAILED: Xvfb did not start"; cat "$work/xvfb.log"; return 1; }
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
}
