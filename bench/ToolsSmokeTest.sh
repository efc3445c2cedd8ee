#!/bin/sh
# A short run of bench/process-figures, so that its tools (exec-at, the first-frame probe,
# window-times, the bare program, the benchmarks) cannot rot unseen: every figure must come out
# as a number. The figures themselves are not judged.
#   ToolsSmokeTest.sh BENCH_SOURCE_DIR BUILD_DIR
set -u
out=$(RUNS=2 MIN_TIME=0.01 PEAK_SECONDS=1 sh "$1/process-figures" "$2" 2>&1)
status=$?
echo "$out"
[ "$status" -eq 0 ] || { echo "FAILED: process-figures ended with $status"; exit 1; }
rows=$(printf '%s\n' "$out" | grep -cE '^(bare_window|tictactoe|tictactoe-classic) +[0-9]+ +[0-9]+ us +[0-9]+ us +[0-9]+ us +[0-9]+ us$')
[ "$rows" -ge 3 ] || { echo "FAILED: a program's figures did not all come out as numbers"; exit 1; }
benchmarks=$(printf '%s\n' "$out" | grep -cE '^  BM_[A-Za-z_]+ +[0-9.]+ us$')
[ "$benchmarks" -ge 18 ] || { echo "FAILED: a benchmark gave no time"; exit 1; }
if printf '%s\n' "$out" | grep -q ERROR; then
    echo "FAILED: a benchmark reported an error"
    exit 1
fi
echo "ok: $rows programs' figures and $benchmarks benchmark times"
