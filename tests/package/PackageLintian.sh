#!/bin/sh
# Debian's own checks of the package: no error or warning tag, and no hardening tag at all. One
# warning is expected until the package is uploaded: initial-upload-closes-no-bugs, which only
# the number of the ITP bug filed before the upload can answer (the first changelog entry closes
# it).
#   PackageLintian.sh OUT_DIR     (as left by PackageBuild.sh)
set -u
# Lintian leaves a file (mldbm-elf-*) in its temporary directory: a directory of its own here.
work=$(mktemp -d -t ttt-lintian.XXXXXX)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
report=$(TMPDIR=$work lintian -I --pedantic "$1"/tictactoe_*.deb 2>&1)
echo "$report"
if echo "$report" | grep -v ' initial-upload-closes-no-bugs ' | grep -Eq '^(E|W): |hardening'; then
    echo "FAILED: lintian has errors, warnings or hardening tags"
    exit 1
fi
echo "ok: lintian"
