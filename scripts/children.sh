# Sourced by the scripts that start builds. Each long step runs as a child that the script waits
# for (`run COMMAND...`): a shell runs no trap while a command runs in the foreground, so an
# INT, TERM or HUP would otherwise wait for the whole build, and a signal that ends the shell
# skips its EXIT trap. Here the signals end the script at once, and on any exit the step under
# way is ended by its PID with everything it started (asked first, then killed), then the
# script's own `on_end` runs.

child_pid=""
on_end=":"
# The script's standard input, for its children: a background command would get /dev/null.
{ command exec 3<&0; } 2>/dev/null || exec 3</dev/null

descendants() {  # PID: its children, their children and so on
    for child in $(awk -v p="$1" '/^PPid:/ && $2 == p { f = FILENAME; gsub(/[^0-9]/, "", f); print f }' \
        /proc/[0-9]*/status 2>/dev/null); do
        echo "$child"
        descendants "$child"
    done
}

running() {  # PID: there, and not a zombie waiting to be reaped
    state=$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)
    [ -n "$state" ] && [ "$state" != Z ]
}

kill_tree() {  # PID: ends it and all its descendants, each by its own PID; stopped first, so
    # that it starts no more while its children are ended
    kill -STOP "$1" 2>/dev/null || return 0
    for child in $(descendants "$1"); do
        kill_tree "$child"
    done
    kill -9 "$1" 2>/dev/null
    return 0
}

end_tree() {  # PID: asks it and all its descendants to end, as a terminal's interrupt does, each
    # by its own PID; what still runs 5 s later is killed. Asked, make deletes the target it
    # was writing; killed, it would leave the half-written file, and the next build accept it.
    tree="$1 $(descendants "$1")"
    kill -TERM $tree 2>/dev/null
    tries=0
    while [ "$tries" -lt 50 ]; do
        left=""
        for p in $tree; do running "$p" && left="$left $p"; done
        [ -z "$left" ] && return 0
        sleep 0.1
        tries=$((tries + 1))
    done
    for p in $left; do kill_tree "$p"; done
    return 0
}

run() {  # COMMAND...: runs it as a child and waits for it; its status
    "$@" <&3 3<&- &
    child_pid=$!
    run_status=0
    wait "$child_pid" || run_status=$?
    child_pid=""
    return "$run_status"
}

children_end() {
    trap - EXIT INT TERM HUP
    set +e
    [ -n "$child_pid" ] && end_tree "$child_pid"
    eval "$on_end"
}
trap children_end EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
