// Files: what every test side needs of files, bytes and seeds: reading a whole file, a temporary
// directory that goes away with everything in it, the byte orders of PNG and RIFF fields, and
// the fixed seeds of the random tests, which one variable can replace to replay a failure.
#pragma once

#include <signal.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ttt_files {

// The whole file, or "" when it cannot be read.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// A fresh directory in the temporary directory, removed with all it holds when this ends.
class TempDir {
  public:
    explicit TempDir(const std::string& tag = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string path(const std::string& relative) const { return path_ + "/" + relative; }

  private:
    std::string path_;
};

// A write lease held on a file while this lives: another process's open of it then fails at
// once when it does not block, and waits for the holder when it does (45 s by default). SIGIO,
// by which the holder is told of a break and whose default action would end the test, is
// ignored meanwhile. `held()` is false, with `why()` saying why, where no lease can be taken
// (another owner, leases off).
class Lease {
  public:
    explicit Lease(const std::string& path);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    bool held() const { return fd_ >= 0; }
    const std::string& why() const { return why_; }

  private:
    int fd_ = -1;
    std::string why_;
    struct sigaction oldAction_ {};  // SIGIO's, put back at the end
};

// Fields as PNG (big-endian) and RIFF (little-endian) files store them.
std::string be32(std::uint32_t v);
std::string le32(std::uint32_t v);
std::string le16(unsigned v);
std::uint32_t readBe32(const std::string& bytes, std::size_t at);
std::uint32_t readLe32(const std::string& bytes, std::size_t at);

// The seeds a random test runs with: its own fixed ones, or the one in TTT_SEED when that is
// set, so that a failure seen once can be replayed. Failure messages name the variable.
std::vector<std::uint32_t> seeds(std::vector<std::uint32_t> fixed);
// The seeds first, first + 1, ... of `count` mutants, or the one in TTT_SEED.
std::vector<std::uint32_t> seedRange(std::uint32_t first, std::uint32_t count);
// "seed N (replay with TTT_SEED=N)"
std::string seedNote(std::uint32_t seed);

}  // namespace ttt_files
