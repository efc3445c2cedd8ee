#!/bin/sh
# What each program needs and holds: the libraries it is linked against (NEEDED), the library
# calls it imports, and none of the other edition's routines. A program that needs or holds more
# fails.
#   LinkTest.sh MAIN_PROGRAM CLASSIC_PROGRAM
set -u
main=$1
classic=$2
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# The C and C++ runtimes, and the sanitizers' runtimes in a sanitizer build.
runtime='libstdc\+\+\.so|libgcc_s\.so|libc\.so|libm\.so|libasan\.so|libubsan\.so'
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
imports() { nm -D --undefined-only "$1" | awk '{ print $NF }' | sed 's/@.*//'; }

# program allowed-libraries-pattern
check_needed() {
    for lib in $(needed "$1"); do
        echo "$lib" | grep -Eq "^($2|$runtime)" || fail "$(basename "$1") needs $lib"
    done
}
check_needed "$main" 'libSDL-1\.2\.so|libSDL_image-1\.2\.so|libSDL_ttf-2\.0\.so|libSDL_mixer-1\.2\.so'
check_needed "$classic" 'libSDL-1\.2\.so|libSDL_image-1\.2\.so|libSDL_ttf-2\.0\.so'
for lib in libSDL-1.2.so libSDL_image-1.2.so libSDL_ttf-2.0.so libSDL_mixer-1.2.so; do
    needed "$main" | grep -q "^$lib" || fail "tictactoe does not need $lib"
done

# The classic edition has no sound and no pointers of its own.
for call in $(imports "$classic"); do
    case "$call" in
    Mix_*|SDL_CreateCursor|SDL_SetCursor|SDL_GetCursor|SDL_FreeCursor)
        fail "tictactoe-classic imports $call" ;;
    esac
done
for call in Mix_OpenAudio Mix_LoadWAV_RW Mix_PlayChannelTimed SDL_CreateCursor SDL_SetCursor; do
    imports "$main" | grep -qx "$call" || fail "tictactoe does not import $call"
done
nm -C "$classic" | grep -q ' classicPass(' || fail "tictactoe-classic has no symbols to look at"
nm -C "$main" | grep -q ' updateGameStats(' || fail "tictactoe has no symbols to look at"

# Each program holds none of the other edition's routines: the main edition's own by name or by
# its tables (8 pictures, 19 texts, the sounds), the classic edition's by its namespace, its
# tables (7 pictures, 13 texts), its loop and its timer. Routines are code symbols.
code() { nm -C "$1" | grep -E '^[0-9a-f]* [TtWw] ' | sed 's/^[0-9a-f]* . //'; }
main_only='^(updateGameStats|Init|Shutdown|initSoundData|playerMarkSound|processClick|setCursor|changeCursor|updateCursor|Render|Logic|releasePicturesAndTexts)\(|std::array<SDL_Surface\*, (8|19)u?l?>|Mix_Chunk'
classic_only='^classic::|^classicPass\(|^SimpleFPSTimer::|std::array<SDL_Surface\*, (7|13)u?l?>'
# program pattern what
holds_none() {
    code "$1" | grep -E "$2" | sed 's/ \[clone .*//' | sort -u | while IFS= read -r routine; do
        echo "FAILED: $(basename "$1") holds $3 routine $routine"
    done | grep . && failed=1
}
holds_none "$classic" "$main_only" "the main edition's"
holds_none "$main" "$classic_only" "the classic edition's"
# The pointer pictures are data, which AddressSanitizer keeps alive in its own table of globals,
# so a sanitizer build is not asked about them.
if ! needed "$classic" | grep -q '^libasan'; then
    for picture in p1_xpm p2_xpm; do
        nm "$classic" | grep -qw "$picture" && fail "$(basename "$classic") holds $picture"
    done
fi

[ "$failed" -eq 0 ] && echo "ok: both programs need and hold only their own"
exit $failed
