# Sourced by the scripts that start builds. Each long step runs as a child that the script waits
# for (`run COMMAND...`): a shell runs no trap while a command runs in the foreground, so an
# INT, TERM or HUP would otherwise wait for the whole build, and a signal that ends the shell
# skips its EXIT trap. Here the signals end the script at once, and on any exit the step under
# way is ended by its PID with everything it started, then the script's own `on_end` runs.

child_pid=""
on_end=":"
# The script's standard input, for its children: a background command would get /dev/null.
{ command exec 3<&0; } 2>/dev/null || exec 3</dev/null

kill_tree() {  # PID: ends it and all its descendants, each by its own PID; stopped first, so
    # that it starts no more while its children are ended
    kill -STOP "$1" 2>/dev/null || return 0
    for child in $(awk -v p="$1" '/^PPid:/ && $2 == p { f = FILENAME; gsub(/[^0-9]/, "", f); print f }' \
        /proc/[0-9]*/status 2>/dev/null); do
        kill_tree "$child"
    done
    kill -9 "$1" 2>/dev/null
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
    [ -n "$child_pid" ] && kill_tree "$child_pid"
    eval "$on_end"
}
trap children_end EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
