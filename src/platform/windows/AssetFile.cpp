// AssetFile: an asset file read with Windows' own calls, in binary, never waiting: only a file
// on a disk is read, never a device (CON, NUL, COM1, a pipe) or a directory. A link is followed,
// as on Linux.
#include "platform/AssetFile.h"

#include <SDL.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/Platform.h"

namespace platform {

namespace {

// The system's own words for `error`, without the line end it puts after them.
std::string systemWords(DWORD error) {
    char* words = nullptr;
    const DWORD n = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&words),
        0, nullptr);
    std::string text = n > 0 ? std::string(words, n) : "error " + std::to_string(error);
    LocalFree(words);
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == '.' || text.back() == ' '))
        text.pop_back();
    return lowerFirst(text);
}

// Only a path that is not there is missing; any other failure (a file another program holds
// locked, no permission) is a refusal with its reason.
void setFailed(const char* path, DWORD error) {
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        setMissing(path);
    else
        setRefused(path, systemWords(error));
}

// Why the file behind `attributes` is not read, or null.
const char* refusal(DWORD attributes) {
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return "not a regular file";
    return nullptr;
}

}  // namespace

Bytes readAssetFile(const char* path) {
    if (*path == '\0') {
        setMissing(path);
        return {};
    }
    // Looked at before it is opened, and again once open, in case the path changed in between.
    // A device name (CON, NUL) has attributes of its own kind, or none.
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        setFailed(path, GetLastError());
        return {};
    }
    if (const char* why = refusal(attributes)) {
        setRefused(path, why);
        return {};
    }
    // What the handle leads to is looked at again: a device, were the path swapped for one
    // meanwhile, is refused before a byte is read.
    // Shared as Linux shares every file: another program may have it open to write, or remove it.
    const HANDLE file = CreateFileA(path, GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        setFailed(path, GetLastError());
        return {};
    }
    Bytes bytes;
    const char* why = nullptr;
    DWORD error = 0;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(file) != FILE_TYPE_DISK) {
        why = "not a regular file";
    } else if (!GetFileInformationByHandle(file, &info)) {
        error = GetLastError();
    } else if ((why = refusal(info.dwFileAttributes)) != nullptr) {
    } else if (info.nFileSizeHigh != 0 || info.nFileSizeLow > DWORD(kMaxAssetBytes)) {
        why = "file too large";
    } else if ((bytes.data = static_cast<unsigned char*>(std::malloc(info.nFileSizeLow + 1))) ==
               nullptr) {
        why = "out of memory";
    } else {
        // Read to its end, one byte past its size at most: a file that grew meanwhile is not
        // what was looked at.
        const std::size_t room = std::size_t(info.nFileSizeLow) + 1;
        while (bytes.size < room) {
            DWORD n = 0;
            if (!ReadFile(file, bytes.data + bytes.size, DWORD(room - bytes.size), &n, nullptr)) {
                error = GetLastError();
                break;
            }
            if (n == 0) break;
            bytes.size += n;
        }
        if (error == 0 && bytes.size == room) why = "file changed while it was read";
    }
    CloseHandle(file);
    if (why == nullptr && error == 0) return bytes;
    std::free(bytes.data);
    setRefused(path, why != nullptr ? std::string(why) : systemWords(error));
    return {};
}

}  // namespace platform
