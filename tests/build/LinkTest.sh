#!/bin/sh
# What each program needs and holds: the libraries it is linked against (NEEDED), the library
# calls it imports, and, for the classic edition, none of the main edition's sound and pointer
# routines. A program that needs or holds more fails.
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
# Routines are code symbols; the pointer pictures are data, which AddressSanitizer keeps alive
# in its own table of globals, so a sanitizer build is not asked about them.
for routine in 'Init()' 'Shutdown()' 'initSoundData(' 'playerMarkSound(' 'processClick(' \
    'setCursor(' 'changeCursor(' 'updateCursor('; do
    nm -C "$classic" | grep -E ' [TtWw] ' | grep -F " $routine" | grep -qv ' classic::' &&
        fail "tictactoe-classic holds $routine"
done
if ! needed "$classic" | grep -q '^libasan'; then
    for picture in p1_xpm p2_xpm; do
        nm "$classic" | grep -qw "$picture" && fail "tictactoe-classic holds $picture"
    done
fi

[ "$failed" -eq 0 ] && echo "ok: both programs need and hold only their own"
exit $failed
