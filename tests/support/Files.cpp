// Files: reading and writing files, temporary directories, byte orders and seeds.
#include "Files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ttt_files {

// A file that cannot be opened gives an empty string, just as an empty file does; nothing is
// thrown.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushed before the check, since a buffered write may fail only here; a failed open is caught
    // here too.
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

TempDir::TempDir(const std::string& tag) {
    std::string pattern = std::filesystem::temp_directory_path() / ("ttt-" + tag + "-XXXXXX");
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

Lease::Lease(const std::string& path) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    // Set before the lease is taken: the kernel announces a lease break with SIGIO, which by
    // default ends the process.
    sigaction(SIGIO, &ignore, &oldAction_);
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ >= 0 && fcntl(fd_, F_SETLEASE, F_WRLCK) == 0) return;
    // Read before close, which may change errno.
    why_ = std::strerror(errno);
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

Lease::~Lease() {
    if (fd_ >= 0) {
        fcntl(fd_, F_SETLEASE, F_UNLCK);
        close(fd_);
    }
    // Restored even when no lease was got, and only after the lease is released.
    sigaction(SIGIO, &oldAction_, nullptr);
}

std::string be32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string le32(std::uint32_t v) {
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
std::string le16(unsigned v) {
    return {char(v), char(v >> 8)};
}

namespace {
std::uint32_t byteAt(const std::string& b, std::size_t at) {
    // Through uint8_t, so that a byte such as 0xFF becomes 255 and is not sign-extended; at()
    // throws past the end.
    return static_cast<std::uint8_t>(b.at(at));
}
}  // namespace

std::uint32_t readBe32(const std::string& b, std::size_t at) {
    return byteAt(b, at) << 24 | byteAt(b, at + 1) << 16 | byteAt(b, at + 2) << 8 |
           byteAt(b, at + 3);
}
std::uint32_t readLe32(const std::string& b, std::size_t at) {
    return byteAt(b, at) | byteAt(b, at + 1) << 8 | byteAt(b, at + 2) << 16 |
           byteAt(b, at + 3) << 24;
}

// A set TTT_SEED replaces the whole list with one seed; an empty one counts as unset, and "12x"
// throws.
std::vector<std::uint32_t> seeds(std::vector<std::uint32_t> fixed) {
    const char* chosen = std::getenv("TTT_SEED");
    if (chosen == nullptr || *chosen == '\0') return fixed;
    char* end = nullptr;
    const unsigned long seed = std::strtoul(chosen, &end, 10);
    if (*end != '\0') throw std::runtime_error("TTT_SEED is not a number: " + std::string(chosen));
    return {static_cast<std::uint32_t>(seed)};
}

std::vector<std::uint32_t> seedRange(std::uint32_t first, std::uint32_t count) {
    std::vector<std::uint32_t> range;
    // From first 5 and count 3: 5, 6, 7, unless TTT_SEED overrides them.
    for (std::uint32_t i = 0; i < count; ++i) range.push_back(first + i);
    return seeds(range);
}

std::string seedNote(std::uint32_t seed) {
    return "seed " + std::to_string(seed) + " (replay with TTT_SEED=" + std::to_string(seed) + ")";
}

}  // namespace ttt_files
