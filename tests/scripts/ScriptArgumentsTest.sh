#!/bin/sh
# The scripts refuse what they do not take: an unknown argument gives a one-line usage on
# standard error and status 2, before anything is installed, built or started; and the check's
# second run stops when sdl12-compat cannot be found instead of running again on the system's SDL.
#   ScriptArgumentsTest.sh SCRIPTS_DIR
set -u
scripts=$1
work=$(mktemp -d -t ttt-scriptargs.XXXXXX)
trap 'rm -rf "$work"' EXIT
# Anything the scripts would run to install or build fails loudly here.
for tool in apt-get cmake ctest dpkg dpkg-query sudo; do
    printf '#!/bin/sh\necho "%s must not run" >&2\nexit 99\n' "$tool" >"$work/$tool"
done
chmod +x "$work"/*
failed=0
for case in "setup --test" "setup --tests extra" "setup classic" "play main" "play classic x" \
    "play --help" "check --tests" "check x" "package --help" "package a b" "package --source a b" \
    "package --source --source" "release --help" "release a b" "web --serve" \
    "web --build x" "windows x" "windows --help"; do
    set -- $case
    script=$1
    shift
    PATH="$work:$PATH" DISPLAY=:99 sh "$scripts/$script" "$@" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    if [ "$status" -ne 2 ] || [ -s "$work/out" ] || [ "$(wc -l <"$work/err")" -ne 1 ] ||
        ! grep -q "^usage: " "$work/err"; then
        echo "FAILED: $case: status $status, said:"
        cat "$work/err" "$work/out"
        failed=1
    else
        echo "ok: $case: $(cat "$work/err")"
    fi
done
# dpkg knows no libsdl1.2-compat: the directory is not made up.
printf '#!/bin/sh\nexit 1\n' >"$work/dpkg"
if out=$(PATH="$work:$PATH" sh "$scripts/sdl12-compat-dir" 2>"$work/err"); then
    echo "FAILED: sdl12-compat-dir found '$out' where there is none"
    failed=1
elif ! grep -q "libsdl1.2-compat is not installed" "$work/err"; then
    echo "FAILED: sdl12-compat-dir failed without saying why"
    failed=1
else
    echo "ok: sdl12-compat-dir: $(cat "$work/err")"
fi
exit $failed
