#!/bin/sh
# Builds a web site from a copy of the assets in which the X picture is a link to a copy of it
# kept outside (a builder's private file) and the X sound a FIFO, with files beside them that the
# game never loads. The build must take none of them: not publish what the link points at, nor
# wait on the FIFO, nor carry the others. The site then plays as the native game does without
# the X picture (WebTest compares the two), and here it must lack those files and name the two.
#   HostileAssetsSite.sh NATIVE_BUILD_DIR OUT_DIR ASSETS_COPY WEB_BUILD
set -eu
native=$1 out=$2 assets=$3 build=$4
rm -rf "$assets" "$assets.private"
cp -rL "$native/assets" "$assets"
mkdir "$assets.private"
mv "$assets/gfx/x.png" "$assets.private/x.png"
ln -s "$assets.private/x.png" "$assets/gfx/x.png"
rm "$assets/sound/x.wav"
mkfifo "$assets/sound/x.wav"
# Beside the assets, files the game never loads: a builder's notes, a backup, a dotfile.
for stray in gfx/secret.txt gfx/o.png~ sound/.env; do
    echo "not for the site: $stray" >"$assets/$stray"
done
log=$(mktemp -t ttt-hostile-site.XXXXXX)
trap 'rm -f "$log"' EXIT
# Bounded: a build that opened the FIFO would wait for ever.
status=0
timeout 500 sh "$build" "$native" "$out" "$assets" 2>"$log" || status=$?
cat "$log" >&2
[ "$status" -eq 0 ] || { echo "FAILED: the build ended with $status"; exit 1; }
failed=0
for file in gfx/x.png sound/x.wav; do
    if [ -e "$out/assets/$file" ] || [ -L "$out/assets/$file" ]; then
        echo "FAILED: the site took $file"
        failed=1
    elif ! grep -q "left out .*/$file: " "$log"; then
        echo "FAILED: the build did not say it left out $file"
        failed=1
    fi
done
for stray in gfx/secret.txt gfx/o.png~ sound/.env; do
    if [ -e "$out/assets/$stray" ] || grep -qaF "not for the site: $stray" "$out"/site/index.data; then
        echo "FAILED: the site carries $stray, which the game never loads"
        failed=1
    fi
done
# The picture's bytes are nowhere in what the main edition's site serves.
for data in "$out"/site/index.data; do
    if python3 -c 'import sys; sys.exit(0 if open(sys.argv[1], "rb").read() in open(sys.argv[2], "rb").read() else 1)' \
        "$assets.private/x.png" "$data"; then
        echo "FAILED: $data holds the private file"
        failed=1
    fi
done

# A font that is a link to a file outside: not taken, and no text rendered from it or from the
# native build's font. A site without a font has no texts, as the native game shows none.
fonts=$assets-font
rm -rf "$fonts" "$fonts.private" "$out-font"
cp -rL "$native/assets" "$fonts"
mkdir "$fonts.private"
mv "$fonts/font/arcade.ttf" "$fonts.private/arcade.ttf"
ln -s "$fonts.private/arcade.ttf" "$fonts/font/arcade.ttf"
status=0
timeout 500 sh "$build" "$native" "$out-font" "$fonts" 2>"$log" || status=$?
cat "$log" >&2
if [ "$status" -ne 0 ]; then
    echo "FAILED: the build with a linked font ended with $status"
    failed=1
elif [ -e "$out-font/assets/font/arcade.ttf" ]; then
    echo "FAILED: the site took the linked font"
    failed=1
elif [ "$(cat "$out-font/texts.js")" != "Module['tttTexts'] = {};" ]; then
    echo "FAILED: the site has texts without a font of its own"
    failed=1
fi
rm -rf "$fonts" "$fonts.private" "$out-font"
exit $failed
