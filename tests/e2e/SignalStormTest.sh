#!/bin/sh
# SIGTERM and SIGINT end the game whenever they come: the program is started headless COUNT
# times and sent one of them after a delay drawn from a seeded sequence (0 to 150 ms from when
# its own code runs: during start-up, in the loop, anywhere). Each run must end within 10 s,
# with 0, or by that very signal where it came before the event queue was up (nothing would
# read the quit then). A crash, another status or a hang fails.
#   SignalStormTest.sh PROGRAM ASSET_DIR COUNT [SEED]
set -u
program=$1 assets=$2 count=$3 seed=${4:-${TTT_SEED:-20261224}}
failed=0
hung=0
early=0
i=0
for delay in $(awk -v n="$count" -v s="$seed" 'BEGIN { srand(s); for (i = 0; i < n; i++) printf "%.3f\n", rand() * 0.15 }'); do
    i=$((i + 1))
    sig=TERM number=15
    [ $((i % 3)) -eq 0 ] && sig=INT number=2
    # As from a terminal: a background job of a script starts with SIGINT ignored.
    (cd "$assets" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        exec env --default-signal=INT,TERM "$program") \
        >/dev/null 2>&1 </dev/null &
    pid=$!
    # Counted from when the program's own code runs (its signal thread is there): before that
    # no program can answer a signal, and the default action ends it.
    tries=0
    while [ "$(ls "/proc/$pid/task" 2>/dev/null | wc -l)" -lt 2 ] && [ "$tries" -lt 5000 ]; do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.002
        tries=$((tries + 1))
    done
    sleep "$delay"
    kill -s "$sig" "$pid" 2>/dev/null
    waited=0
    while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 1000 ]; do
        sleep 0.01
        waited=$((waited + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAILED: run $i (SIG$sig after ${delay}s, seed $seed): still running 10 s later"
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        hung=$((hung + 1))
        failed=1
        continue
    fi
    status=0
    wait "$pid" || status=$?
    if [ "$status" -eq "$((128 + number))" ]; then
        early=$((early + 1))
    elif [ "$status" -ne 0 ]; then
        echo "FAILED: run $i (SIG$sig after ${delay}s, seed $seed): status $status"
        failed=1
    fi
done
echo "$i runs of $program: $hung hung, $early ended by the signal before the queue was up; replay with TTT_SEED=$seed"
exit $failed
