// Assets: asset files opened by our own checks and read whole, then handed to the libraries as
// streams over what was read, so that no library opens a path itself and none reads a byte the
// checks did not see.
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/AssetChecks.h"
#include "platform/AssetFile.h"
#include "platform/Platform.h"
#include "platform/Stream.h"

namespace platform {

std::string lowerFirst(std::string text) {
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = char(text[0] - 'A' + 'a');
    return text;
}

void setMissing(const char* path) {
    // An empty path SDL refuses by its own check, opening nothing.
    if (*path == '\0') {
        if (SDL_RWops* stream = SDL_RWFromFile(path, "rb")) SDL_RWclose(stream);
        return;
    }
    // SDL 1.2's own words for a file it cannot open (docs/DELIBERATE.md).
    SDL_SetError("Couldn't open %s", path);
}

void setRefused(const char* path, const std::string& why) {
    SDL_SetError("Refused %s: %s", path, why.c_str());
}

namespace {

// Reads `path` and hands on as a stream what `keep` keeps of its bytes: the size it returns,
// or nothing when it refuses them, with the reason it sets.
template <typename Keep>
SDL_RWops* openKept(const char* path, Keep keep) {
    Bytes bytes = readAssetFile(path);
    if (bytes.data == nullptr) return nullptr;
    const char* why = nullptr;
    bytes.size = keep(bytes, why);
    SDL_RWops* stream = why == nullptr ? memoryStream(bytes.data, bytes.size, path) : nullptr;
    if (stream == nullptr) {
        std::free(bytes.data);
        setRefused(path, why != nullptr ? why : "out of memory");
    }
    return stream;
}

}  // namespace

SDL_RWops* openAsset(const char* path) {
    return openKept(path, [](const Bytes& bytes, const char*&) { return bytes.size; });
}

SDL_RWops* openPicture(const char* path) {
    return openKept(path, [](const Bytes& bytes, const char*& why) {
        const std::size_t kept = keepPixelChunks(bytes.data, bytes.size);
        if (kept == 0) why = "not a PNG picture";
        return kept;
    });
}

SDL_RWops* openSound(const char* path) {
    return openKept(path, [](const Bytes& bytes, const char*& why) {
        return keepSoundChunks(bytes.data, bytes.size, why);
    });
}

}  // namespace platform
