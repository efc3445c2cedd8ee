// The menu entries as a desktop starts them: each entry's Exec, from an unrelated working
// directory, must open the edition's captioned window, whose class is the entry's
// StartupWMClass, and end with status 0 on the close request. Both in the Debian package
// (extracted, its /usr mapped into the extracted tree) and in a staging install made with
// `cmake --install --prefix`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "Checks.h"
#include "Harness.h"

using namespace e2e;
namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> desktopEntry(const std::string& path) {
    std::ifstream in(path);
    std::map<std::string, std::string> keys;
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq != std::string::npos && line[0] != '#')
            keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

struct EntryCase {
    const char* where;    // "package" or "stage"
    const char* file;     // the desktop entry's file name
    const char* caption;  // of the window it must open
};
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.where << " " << c.file;
}

class MenuEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(MenuEntry, StartsTheGameFromAnywhere) {
    const EntryCase c = GetParam();
    const bool package = std::string(c.where) == "package";
    const std::string applications = package
                                         ? std::string(TTT_PACKAGE_ROOT) + "/usr/share/applications"
                                         : std::string(TTT_STAGE) + "/share/applications";
    std::map<std::string, std::string> entry = desktopEntry(applications + "/" + c.file);
    const std::string exec = entry["Exec"];
    ASSERT_FALSE(exec.empty()) << applications << "/" << c.file;
    ASSERT_EQ(exec.find(' '), std::string::npos) << "the launcher takes no arguments: " << exec;
    // The package's entry names where the package puts its launcher; extracted, that is under
    // the extracted tree. The staging install's entry names its own prefix.
    if (package) {
        EXPECT_EQ(exec.rfind("/usr/games/", 0), 0u) << exec;
    } else {
        EXPECT_EQ(exec.rfind(TTT_STAGE, 0), 0u) << exec;
    }
    const std::string launcher = package ? std::string(TTT_PACKAGE_ROOT) + exec : exec;
    ASSERT_TRUE(fs::exists(launcher)) << launcher;

    Game g(launcher, "/");
    ASSERT_TRUE(g.waitForWindow());
    EXPECT_EQ(g.caption(), c.caption);
    EXPECT_EQ(g.windowClass(), entry["StartupWMClass"]);
    closeAndExpectEnded(g);
}

INSTANTIATE_TEST_SUITE_P(
    BothEditions, MenuEntry,
    ::testing::Values(
        EntryCase{"package", "org.noughtsandcrosses.TicTacToe.desktop",
                  "Tic-Tac-Toe (Pre-Alpha Version)"},
        EntryCase{"package", "org.noughtsandcrosses.TicTacToe.Classic.desktop", "Tic-Tac-Toe v1.0"},
        EntryCase{"stage", "org.noughtsandcrosses.TicTacToe.desktop",
                  "Tic-Tac-Toe (Pre-Alpha Version)"},
        EntryCase{"stage", "org.noughtsandcrosses.TicTacToe.Classic.desktop", "Tic-Tac-Toe v1.0"}),
    [](const auto& info) {
        return std::string(info.param.where) + "_" +
               (std::string(info.param.file).find("Classic") != std::string::npos ? "Classic"
                                                                                  : "Main");
    });

}  // namespace
