// AssetFile: an asset file read whole by each platform's own calls (src/platform/posix on Linux
// and the web, src/platform/windows on Windows), and the words for what went wrong.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

struct Bytes {
    unsigned char* data = nullptr;  // from std::malloc; null when the file was not read
    std::size_t size = 0;
};

// `path` read whole, when it is a regular file of at most kMaxAssetBytes, opened without
// blocking; otherwise no data, with SDL's error set to the library's own words for a missing
// file, or by setRefused.
Bytes readAssetFile(const char* path);

// SDL's own words for a missing file as SDL's error, with `path` in them: asked of SDL for
// `probe`, a path that cannot be there and fails as `path` did, and never for `path` itself,
// whose blocking open would wait for ever on a FIFO put there meanwhile. An empty path is
// SDL's own to refuse.
void setMissingLike(const char* path, const char* probe);
// "Refused PATH: WHY" as SDL's error.
void setRefused(const char* path, const std::string& why);
// `text` with a capital first letter made small, as a system's message reads after a colon.
std::string lowerFirst(std::string text);

}  // namespace platform
