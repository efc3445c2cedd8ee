#!/bin/sh
# Each command given, started with no graphical display and no video driver chosen, must say so
# in one line on standard error, print nothing else, and end with status 1 at once.
#   NoDisplayTest.sh COMMAND...
failed=0
out=$(mktemp -t ttt-nodisplay-out.XXXXXX) err=$(mktemp -t ttt-nodisplay-err.XXXXXX)
for command in "$@"; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$command" >"$out" 2>"$err" </dev/null
    status=$?
    lines=$(wc -l <"$err")
    if [ "$status" -ne 1 ] || [ -s "$out" ] || [ "$lines" -ne 1 ] ||
        ! grep -q "no graphical display" "$err"; then
        echo "FAILED: $command: status $status, $lines lines on stderr:"
        cat "$err" "$out"
        failed=1
    else
        echo "ok: $command: $(cat "$err")"
    fi
done
rm -f "$out" "$err"
exit $failed
