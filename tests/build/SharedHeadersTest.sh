#!/bin/sh
# The headers directly in src/ are what both programs share: none of them declares a routine or
# a table that only one program defines, nor names the classic edition's namespace. The
# routines and tables of one edition alone are found as the code and data symbols that one
# program holds and the other does not.
#   SharedHeadersTest.sh MAIN_PROGRAM CLASSIC_PROGRAM HEADER_DIR
set -u
main=$1
classic=$2
headers=$3
failed=0
list=$(mktemp "${TMPDIR:-/tmp}/ttt-headers.XXXXXX") || exit 1
trap 'rm -f "$list" "$list".*' EXIT
trap 'exit 1' INT TERM HUP

# The routines (with their parameters, so that each edition's form of drawSPlayer is its own) and
# tables a program defines, without the compiler's and the sanitizers' own (local statics,
# lambdas, clones, typeinfo and the like).
defined() {
    nm -C "$1" | grep -E '^[0-9a-f]* [TtWwDdRrBb] ' | sed 's/^[0-9a-f]* . //' |
        grep -vE '^(__|_GLOBAL|vtable|typeinfo|guard variable|construction vtable)|\)::|lambda|anonymous namespace' |
        sed 's/ \[clone .*//' | sort -u
}
defined "$main" >"$list.main"
defined "$classic" >"$list.classic"
# One program's alone, by the names a header would declare; those in a namespace of an edition's
# own (classic::LoadSurface) are caught by the namespace.
comm -3 "$list.main" "$list.classic" | sed 's/^[[:space:]]*//; s/(.*//' | grep -E '^[A-Za-z_][A-Za-z0-9_]*$' |
    sort -u >"$list"
grep -qx updateGameStats "$list" || { echo "FAILED: updateGameStats is not one program's alone"; exit 1; }

headers_in_src=$(find "$headers" -maxdepth 1 -type f -name '*.h' | sort)
[ -n "$headers_in_src" ] || { echo "FAILED: no headers in $headers"; exit 1; }
for header in $headers_in_src; do
    name=$(basename "$header")
    grep -nE '\bnamespace[[:space:]]+classic\b|\bclassic::' "$header" |
        sed "s|^|FAILED: $name:|; s|$| (the classic edition's own, in src/classic/)|" | grep . && failed=1
    while IFS= read -r routine; do
        grep -nE "(^|[^A-Za-z0-9_:.>])$routine[[:space:]]*(\(|\[|;|=)" "$header" |
            sed "s|^|FAILED: $name:|; s|\$| ($routine is one program's alone)|" | grep . && failed=1
    done <"$list"
done
[ "$failed" -eq 0 ] &&
    echo "no header in src/ declares any of the $(wc -l <"$list") routines and tables of one program alone"
exit "$failed"
