// Probes: what the SDL 1.2 in use says or does, asked at run time.
#include "Probes.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "Files.h"

namespace ttt_probe {

namespace {

// Runs `body` in a child process with standard error sent to a file; returns the child's exit
// status and what it wrote there.
template <typename Body>
int inChild(Body body, std::string* err) {
    const ttt_files::TempDir temp("probe");
    const std::string path = temp.path("stderr");
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) throw std::runtime_error("cannot make " + path);
    // The child has its own copy of the environment and of SDL's state, so what `body` sets or
    // starts there does not reach the test process.
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fd, 2);
        // _exit skips the exit handlers and the stdio buffers inherited from the parent, which
        // would otherwise run or be written a second time. `body` must return a status from 0 to
        // 255.
        _exit(body());
    }
    int status = 0;
    // Waiting comes before reading, so the file holds all the child wrote.
    waitpid(pid, &status, 0);
    close(fd);
    if (err != nullptr) {
        *err = ttt_files::readFile(path);
    }
    // A child ended by a signal gives -1, which no exit status can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Zero is the rest level of signed samples, the format playToDisk asks for.
void silence(void*, Uint8* stream, int len) {
    std::memset(stream, 0, len);
}

// Frames 1, 2, 3, ... on both channels.
void ramp(void* counter, Uint8* stream, int len) {
    // len is in bytes and a frame is two 16-bit samples: 16384 bytes make 8192 samples, or 4096
    // frames. The count lives behind `counter`, so the ramp goes on from one call to the next
    // without a break.
    Sint16* out = reinterpret_cast<Sint16*>(stream);
    Sint16& next = *static_cast<Sint16*>(counter);
    for (int i = 0; i + 1 < len / 2; i += 2) {
        ++next;
        out[i] = out[i + 1] = next;
    }
}

// Opens the disk driver writing to `file` at the game's device format and plays `fill` for a
// moment.
int playToDisk(const std::string& file, void (*fill)(void*, Uint8*, int), int milliseconds) {
    // SDL reads these variables while it starts audio, so they must be set before SDL_Init. They
    // stay set afterwards, which is why the callers run this through inChild.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) return 1;
    static Sint16 counter = 0;
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16LSB;
    want.channels = 2;
    want.samples = 4096;
    want.callback = fill;
    want.userdata = &counter;
    if (SDL_OpenAudio(&want, nullptr) != 0) return 1;
    // SDL opens a device paused; `fill` supplies the sound only from here on.
    SDL_PauseAudio(0);
    SDL_Delay(milliseconds);
    SDL_CloseAudio();
    SDL_Quit();
    return 0;
}

}  // namespace

// Asks the library loaded at run time, not the headers compiled against: 1.2.15 gives false,
// 1.2.60 true.
bool isSdl12Compat() {
    const SDL_version* v = SDL_Linked_Version();
    return v->major == 1 && v->minor == 2 && v->patch >= 50;
}

// The child's exit status carries the answer, 1 for a failed start. A child that crashes gives -1
// and so counts as false.
bool sdlInitFailsWithAudioDriver(const char* driver) {
    return inChild(
               [driver] {
                   setenv("SDL_VIDEODRIVER", "dummy", 1);
                   setenv("SDL_AUDIODRIVER", driver, 1);
                   return SDL_Init(SDL_INIT_AUDIO) == -1 ? 1 : 0;
               },
               nullptr) == 1;
}

std::string diskAudioNotice(const std::string& file) {
    const ttt_files::TempDir temp("probe");
    const std::string probe = temp.path("probe.raw");
    std::string text;
    // The notice comes from opening the device, so no playing time is needed.
    inChild([&probe] { return playToDisk(probe, silence, 0); }, &text);
    // The probe writes to a temporary file of its own; putting `file` in place of that path gives
    // the text a device opened on `file` would produce.
    for (std::size_t at = text.find(probe); at != std::string::npos; at = text.find(probe, at))
        text.replace(at, probe.size(), file);
    return text;
}

bool diskAudioKeepsSamples() {
    const ttt_files::TempDir temp("probe");
    const std::string probe = temp.path("probe.raw");
    // The ramp starts at 1, so leading frames of 0 can be told from it and skipped below.
    inChild([&probe] { return playToDisk(probe, ramp, 600); }, nullptr);
    const std::string bytes = ttt_files::readFile(probe);
    std::vector<Sint16> out(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    std::size_t f = 0;
    while (2 * f + 1 < out.size() && out[2 * f] == 0) ++f;
    const std::size_t start = f;
    for (; 2 * f + 1 < out.size(); ++f) {
        // Each frame must be one above the frame before, on both channels. If the ramp starts at
        // frame 4096 with the value 1, frame 4100 must hold 5; a resampled ramp repeats or skips
        // values and fails here.
        const Sint16 expected = static_cast<Sint16>(out[2 * start] + (f - start));
        if (out[2 * f] != expected || out[2 * f + 1] != expected) return false;
    }
    // Enough of the ramp to tell.
    return f - start >= 4096;
}

std::vector<int16_t> convertedForDevice(const std::string& wavPath) {
    SDL_AudioSpec loaded;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(wavPath.c_str(), &loaded, &buffer, &length) == nullptr)
        throw std::runtime_error("cannot load " + wavPath);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, loaded.format, loaded.channels, loaded.freq, AUDIO_S16LSB, 2,
                          22050) < 0)
        throw std::runtime_error("cannot convert " + wavPath);
    // SDL_ConvertAudio works in place, and the data can grow on the way by up to len_mult. With a
    // multiplier of 4, 1000 bytes of input need a buffer of 4000.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * cvt.len_mult);
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) throw std::runtime_error("cannot convert " + wavPath);
    // len_cvt is the length in bytes after conversion, so only that part of the work buffer is
    // kept, at two bytes a sample.
    std::vector<int16_t> samples(static_cast<std::size_t>(cvt.len_cvt) / 2);
    std::memcpy(samples.data(), work.data(), samples.size() * 2);
    return samples;
}

// Changes the environment of the calling process for good, so call it in a child, as
// fallbackVideoDriver does.
void setDeadDisplayEnvironment() {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", ":9731", 1);
    setenv("TERM", "xterm", 1);
}

std::string fallbackVideoDriver() {
    std::string name;
    inChild(
        [] {
            setDeadDisplayEnvironment();
            char driver[32] = "";
            // Standard output is where a text-mode driver draws; keep it out of the way.
            const int out = open("/dev/null", O_WRONLY);
            dup2(out, 1);
            // When the start fails, driver stays empty, and the caller gets "".
            if (SDL_Init(SDL_INIT_VIDEO) == 0) SDL_VideoDriverName(driver, sizeof driver);
            SDL_Quit();
            // On a line of its own: the libraries write their own complaints there too.
            std::fprintf(stderr, "\ndriver=%s\n", driver);
            return 0;
        },
        &name);
    // The last marker is the one the child printed itself, whatever the libraries wrote before it.
    // The marker is 8 characters long, newline included, hence the 8 below.
    const std::size_t at = name.rfind("\ndriver=");
    if (at == std::string::npos) return "";
    name = name.substr(at + 8);
    return name.substr(0, name.find('\n'));
}

bool canCreateCursors() {
    // A cursor has one bit per pixel: 32 pixels are 4 bytes a row, for 8 rows.
    Uint8 data[4 * 8] = {};
    Uint8 mask[4 * 8] = {};
    SDL_Cursor* c = SDL_CreateCursor(data, mask, 32, 8, 0, 0);
    if (c == nullptr) return false;
    SDL_FreeCursor(c);
    return true;
}

}  // namespace ttt_probe
