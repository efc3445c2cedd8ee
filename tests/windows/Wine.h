// Wine: a Wine prefix of the test's own, in which the Windows programs run under the harness's
// X server, and the means to run Windows commands in it and to reach its files.
#pragma once

#include <string>
#include <vector>

#include "Files.h"

namespace windows {

// Why the Windows tests cannot run here (no Wine, no Windows build), or empty.
std::string missing();
// The folder scripts/windows made, which the zip holds, and its installer.
std::string folder();
std::string setup();

class Wine {
  public:
    // A new prefix, made ready (wineboot) before the constructor returns.
    Wine();
    // Ends every Windows process of the prefix, then removes it.
    ~Wine();
    Wine(const Wine&) = delete;
    Wine& operator=(const Wine&) = delete;

    // What a Windows program of this prefix needs in its environment.
    std::vector<std::string> env() const;
    // The command that runs `program` (a Unix path to an .exe, or a Windows command) with `args`.
    std::vector<std::string> command(const std::string& program,
                                     std::vector<std::string> args = {}) const;
    // Runs the command to its end and waits for the prefix to be idle; its exit status, or -1.
    int run(const std::string& program, std::vector<std::string> args = {}) const;
    // The same without waiting for the prefix, in which a game may be running.
    int runBeside(const std::string& program, std::vector<std::string> args = {}) const;
    // The Unix path of `relative` (such as AppData/Local) in the prefix's user's folder on its
    // drive C.
    std::string userFolder(const std::string& relative) const;
    // What `reg query KEY` prints in the prefix, or empty when the key is not there.
    std::string regQuery(const std::string& key) const;
    // A Unix path as Windows programs of the prefix name it.
    static std::string windowsPath(const std::string& unixPath);

  private:
    ttt_files::TempDir dir_;
    std::string prefix_;
};

}  // namespace windows
