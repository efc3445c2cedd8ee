#!/bin/sh
# Each launcher, run with PATH empty from a directory that holds commands named like the ones a
# launcher might look up (dash then looks in the current directory), starts the real program
# and none of them.
#   LauncherPathTest.sh LAUNCHER...
set -u
work=$(mktemp -d -t ttt-launcherpath.XXXXXX)
trap 'rm -rf "$work"' EXIT
for name in readlink dirname basename realpath cd exec sh env test echo tictactoe tictactoe-classic; do
    printf '#!/bin/sh\necho "%s" >>"%s/hijacked"\n' "$name" "$work" >"$work/$name"
    chmod +x "$work/$name"
done
failed=0
for launcher in "$@"; do
    rm -f "$work/hijacked"
    # A video driver that does not exist: the real program says so and ends with 1 at once.
    status=0
    out=$(cd "$work" && env PATH= SDL_VIDEODRIVER=no-such-video SDL_AUDIODRIVER=dummy \
        "$launcher" 2>&1 </dev/null) || status=$?
    if [ -e "$work/hijacked" ]; then
        echo "FAILED: $launcher ran the caller's $(tr '\n' ' ' <"$work/hijacked")"
        failed=1
    elif [ "$status" -ne 1 ] || ! printf '%s\n' "$out" | grep -q "SDL_SetVideoMode failed"; then
        echo "FAILED: $launcher did not start the program (status $status):"
        printf '%s\n' "$out"
        failed=1
    else
        echo "ok: $launcher started the program itself with PATH empty"
    fi
done
exit $failed
