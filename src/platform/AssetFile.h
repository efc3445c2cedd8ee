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
// blocking; otherwise no data, with SDL's error set by setMissing or setRefused.
Bytes readAssetFile(const char* path);

// SDL 1.2's own words for a file that is not there, "Couldn't open PATH", as SDL's error. SDL's
// open is not asked: it blocks for ever on a FIFO put at the path meanwhile. An empty path is
// SDL's own to refuse.
void setMissing(const char* path);
// "Refused PATH: WHY" as SDL's error.
void setRefused(const char* path, const std::string& why);
// `text` with a capital first letter made small, as a system's message reads after a colon.
std::string lowerFirst(std::string text);

}  // namespace platform
