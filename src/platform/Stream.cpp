// Stream: SDL 1.2's own kind of stream, with our functions behind it, on Linux and Windows (the
// web's emulation has streams of its own: src/platform/web).
#include "platform/Stream.h"

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

struct Memory {
    unsigned char* bytes;
    std::size_t size;
    std::size_t at;
};

Memory& memoryOf(SDL_RWops* stream) {
    return *static_cast<Memory*>(stream->hidden.unknown.data1);
}

int seekMemory(SDL_RWops* stream, int offset, int whence) {
    Memory& m = memoryOf(stream);
    const long base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? long(m.at) : long(m.size);
    const long to = base + offset;
    if (to < 0 || to > long(m.size)) {
        SDL_SetError("Seek past the end of a stream");
        return -1;
    }
    m.at = static_cast<std::size_t>(to);
    return static_cast<int>(to);
}

int readMemory(SDL_RWops* stream, void* into, int size, int count) {
    Memory& m = memoryOf(stream);
    if (size <= 0 || count <= 0) return 0;
    const std::size_t wanted = std::size_t(size) * std::size_t(count);
    const std::size_t left = m.size - m.at;
    const std::size_t whole = (left < wanted ? left : wanted) / std::size_t(size);
    std::memcpy(into, m.bytes + m.at, whole * std::size_t(size));
    // SDL_image's PNG reader ignores a short read, so libpng would read the stale rest of its
    // buffer as more of the file, and on a picture cut inside a chunk did so for ever. Zeros read
    // as a chunk libpng refuses.
    std::memset(static_cast<unsigned char*>(into) + whole * std::size_t(size), 0,
                wanted - whole * std::size_t(size));
    m.at += whole * std::size_t(size);
    return static_cast<int>(whole);
}

int writeNothing(SDL_RWops*, const void*, int, int) {
    SDL_SetError("Asset streams are read-only");
    return -1;
}

int closeMemory(SDL_RWops* stream) {
    Memory* m = &memoryOf(stream);
    std::free(m->bytes);
    std::free(m);
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

SDL_RWops* memoryStream(unsigned char* bytes, std::size_t size, const char*) {
    Memory* memory = static_cast<Memory*>(std::malloc(sizeof(Memory)));
    SDL_RWops* stream = memory != nullptr ? SDL_AllocRW() : nullptr;
    if (stream == nullptr) {
        std::free(memory);
        return nullptr;
    }
    *memory = Memory{bytes, size, 0};
    stream->seek = seekMemory;
    stream->read = readMemory;
    stream->write = writeNothing;
    stream->close = closeMemory;
    stream->hidden.unknown.data1 = memory;
    return stream;
}

}  // namespace platform
