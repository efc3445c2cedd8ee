#!/bin/sh
# What scripts/windows made, as a Windows player and packager meet it before starting anything:
# SHA256SUMS beside the zip and the installer, matching them; each program's version naming the
# installer's publisher as its company, with a copyright line; its icon at 20 and 40 pixels too
# (125 % and 150 %).
#   ArtefactsTest.sh BUILD_WINDOWS_DIR FOLDER_NAME INSTALLER_NSI
set -u
out=$1 name=$2 nsi=$3
[ -d "$out/$name" ] || { echo "SKIPPED: no Windows build at $out/$name: scripts/windows makes it"; exit 77; }
failed=0
fail() { echo "FAILED: $*"; failed=1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/ttt-artefacts.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP

(cd "$out" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the downloads"
for f in "$name.zip" "${name%-windows-x64}-setup.exe"; do
    grep -q "  $f\$" "$out/SHA256SUMS" || fail "SHA256SUMS has no sum for $f"
done

publisher=$(sed -n 's/^!define PUBLISHER "\(.*\)"$/\1/p' "$nsi")
[ -n "$publisher" ] || fail "no PUBLISHER in $nsi"
for program in tictactoe tictactoe-classic; do
    exe="$out/$name/$program.exe"
    wrestool -x --raw --type=16 "$exe" >"$work/version" 2>/dev/null || fail "$program.exe has no version"
    text=$(iconv -f UTF-16LE -t UTF-8 <"$work/version" 2>/dev/null | tr -c '[:print:]' '\n')
    company=$(printf '%s\n' "$text" | grep -A2 -x 'CompanyName' | grep -v -x -e 'CompanyName' -e '' | head -n 1)
    [ "$company" = "$publisher" ] || fail "$program.exe's CompanyName is '$company', the publisher '$publisher'"
    printf '%s\n' "$text" | grep -q "^Copyright (c) [0-9]* $publisher\$" ||
        fail "$program.exe has no copyright line of $publisher"
    wrestool -x --type=14 "$exe" >"$work/icon.ico" 2>/dev/null || fail "$program.exe has no icon"
    sizes=$(icotool -l "$work/icon.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | tr '\n' ' ')
    for size in 16 20 24 32 40 48 256; do
        case " $sizes" in *" $size "*) ;; *) fail "$program.exe's icon has no $size px picture (it has $sizes)" ;; esac
    done
done
[ "$failed" -eq 0 ] && echo "ok: the sums match, the company is the publisher, the icons have every size"
exit "$failed"
