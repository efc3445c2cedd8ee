#!/bin/sh
# scripts/setup run by a user who is neither root nor has sudo, with packages missing: it must
# print the exact line to run as root and end with a failure status, installing nothing.
#   SetupWithoutRootTest.sh SETUP
set -u
shims=$(mktemp -d -t ttt-setup-shims.XXXXXX)
trap 'rm -rf "$shims"' EXIT
# Nothing is installed, the user is not root, and there is no sudo on the PATH.
printf '#!/bin/sh\nexit 1\n' >"$shims/dpkg-query"
printf '#!/bin/sh\necho 1000\n' >"$shims/id"
printf '#!/bin/sh\necho "apt-get must not run" >&2\nexit 99\n' >"$shims/apt-get"
chmod +x "$shims"/*
for tool in sh dirname grep sed; do ln -s "$(command -v $tool)" "$shims/$tool"; done
err=$(PATH="$shims" sh "$1" 2>&1 >/dev/null)
status=$?
echo "$err"
play=$(sed -n 's/^play: //p' "$(dirname "$1")/packages")
[ -n "$play" ] || { echo "FAILED: no play packages in scripts/packages"; exit 1; }
expected="  apt-get update && apt-get install -y --no-install-recommends $play"
[ "$status" -ne 0 ] || { echo "FAILED: status 0"; exit 1; }
printf '%s\n' "$err" | grep -qxF "$expected" || { echo "FAILED: no line: $expected"; exit 1; }
echo ok
