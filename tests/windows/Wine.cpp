#include "Wine.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Harness.h"

namespace windows {

namespace {

// Runs `argv` with `env` added, its output into `out` (when given), and waits for it.
int spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
          const std::string& out = "/dev/null") {
    // Asked here: a server started in the child would outlive it.
    const std::string display = e2e::XServer::get().name();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(open("/dev/null", O_RDONLY), 0);
        const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(open("/dev/null", O_WRONLY), 2);
        setenv("DISPLAY", display.c_str(), 1);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string folder() {
    return TTT_WINDOWS_FOLDER;
}

std::string setup() {
    return TTT_WINDOWS_SETUP;
}

std::string missing() {
    if (spawn({"sh", "-c", "command -v wine && command -v wineserver"}, {}) != 0)
        return "Wine is not installed (scripts/windows installs it)";
    for (const std::string& path : {folder() + "/tictactoe.exe", setup()})
        if (!std::filesystem::exists(path))
            return "no Windows build at " + path + ": scripts/windows makes it";
    return "";
}

Wine::Wine() : dir_("wine"), prefix_(dir_.path("prefix")) {
    run("wineboot", {"--init"});
}

Wine::~Wine() {
    spawn({"wineserver", "-k"}, env());
    spawn({"wineserver", "-w"}, env());
    // Wine leaves its server's socket directory behind, as /tmp/wine-XXXXXX/server-DEV-INODE of
    // the prefix, the wine-XXXXXX named in the prefix's `wineserver` file (Debian's Wine; under
    // /run/user/UID/wine where that exists): that one goes, and the directory around it once
    // nothing else is in it.
    struct stat st;
    if (stat(prefix_.c_str(), &st) != 0) return;
    char server[64];
    std::snprintf(server, sizeof server, "server-%llx-%llx",
                  static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    std::string named;
    std::getline(std::ifstream(prefix_ + "/wineserver"), named);
    const std::string run = "/run/user/" + std::to_string(getuid()) + "/wine";
    std::vector<std::string> dirs = {run};
    if (!named.empty() && named.find('/') == std::string::npos) dirs.push_back("/tmp/" + named);
    std::error_code ignored;
    for (const std::string& dir : dirs) {
        if (std::filesystem::remove_all(dir + "/" + server, ignored) > 0)
            std::filesystem::remove(dir, ignored);  // fails, as meant, if not empty
    }
}

std::vector<std::string> Wine::env() const {
    // Quiet, and without the .NET and HTML engines it would offer to fetch. Without TMPDIR:
    // Debian 13's Wine 10 frees the string it reads from there and aborts before any program
    // runs, so every Wine keeps its server directory in /tmp (docs/DELIBERATE.md).
    return {"WINEPREFIX=" + prefix_, "WINEDEBUG=-all",
            "WINEDLLOVERRIDES=mscoree,mshtml=", "SDL_VIDEODRIVER=windib", "TMPDIR"};
}

std::vector<std::string> Wine::command(const std::string& program,
                                       std::vector<std::string> args) const {
    std::vector<std::string> argv = {"/usr/bin/wine", program};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

int Wine::run(const std::string& program, std::vector<std::string> args) const {
    const int status = spawn(command(program, std::move(args)), env());
    spawn({"wineserver", "-w"}, env());
    return status;
}

int Wine::runBeside(const std::string& program, std::vector<std::string> args) const {
    return spawn(command(program, std::move(args)), env());
}

std::string Wine::userFolder(const std::string& relative) const {
    const std::string users = prefix_ + "/drive_c/users";
    std::string user;
    if (DIR* d = opendir(users.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != ".." && name != "Public") user = name;
        }
        closedir(d);
    }
    return users + "/" + user + "/" + relative;
}

std::string Wine::regQuery(const std::string& key) const {
    const std::string out = dir_.path("reg.txt");
    std::vector<std::string> env = this->env();
    if (spawn(command("reg", {"query", key}), env, out) != 0) return "";
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Wine::windowsPath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

}  // namespace windows
