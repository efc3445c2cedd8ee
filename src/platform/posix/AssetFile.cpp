// AssetFile: an asset file read with the POSIX calls, on Linux and in the web's file system.
#include "platform/AssetFile.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Platform.h"

namespace platform {

namespace {

// Only a path that is not there is missing; any other failure (a lease held on the file, no
// descriptor left, a loop of links, no permission) is a refusal with its reason.
void setFailed(const char* path, int error) {
    if (error == ENOENT || error == ENOTDIR)
        setMissing(path);
    else
        setRefused(path, lowerFirst(std::strerror(error)));
}

}  // namespace

// Reads `path` whole when it is a regular file of at most kMaxAssetBytes. It is looked at before
// it is opened, since the open of a FIFO blocks until a writer comes, and again once open, in
// case the path changed in between.
Bytes readAssetFile(const char* path) {
    struct stat st;
    if (stat(path, &st) != 0) {
        setFailed(path, errno);
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        setRefused(path, "not a regular file");
        return {};
    }
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setFailed(path, errno);
        return {};
    }
    Bytes bytes;
    const char* why = nullptr;
    int error = 0;
    if (fstat(fd, &st) != 0) {
        error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if (st.st_size > kMaxAssetBytes) {
        why = "file too large";
    } else if ((bytes.data = static_cast<unsigned char*>(std::malloc(st.st_size + 1))) == nullptr) {
        why = "out of memory";
    } else {
        // Read to its end, one byte past its size at most: a file that grew meanwhile, or one
        // whose size says nothing (those under /proc), is not what was looked at.
        const std::size_t room = static_cast<std::size_t>(st.st_size) + 1;
        while (bytes.size < room) {
            const ssize_t n = read(fd, bytes.data + bytes.size, room - bytes.size);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error = errno;
            if (n <= 0) break;
            bytes.size += static_cast<std::size_t>(n);
        }
        if (error == 0 && bytes.size == room) why = "file changed while it was read";
    }
    close(fd);
    if (why == nullptr && error == 0) return bytes;
    std::free(bytes.data);
    setRefused(path, why != nullptr ? std::string(why) : lowerFirst(std::strerror(error)));
    return {};
}

}  // namespace platform
