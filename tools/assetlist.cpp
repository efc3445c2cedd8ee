// assetlist: every file the two editions load, from the game's own tables, one a line and each
// once, relative to the working directory. The web build takes these files and no others.
#include <cstdio>
#include <set>
#include <string>

#include "GameResources.h"
#include "main/GameResourcesMain.h"
#include "classic/BoardClassic.h"
#include "classic/GRoutinesClassic.h"
#include "classic/GameResourcesClassic.h"
#include "classic/GameStatesClassic.h"
#include "classic/InputClassic.h"
#include "classic/StatsClassic.h"

int main() {
    std::set<std::string> files;
    auto take = [&](const char* path) {
        const std::string file = path;
        files.insert(file.rfind("./", 0) == 0 ? file.substr(2) : file);
    };
    for (const char* file : kImageFiles) take(file);
    for (const char* file : classic::kImageFiles) take(file);
    for (const char* file : kSoundFiles) take(file);
    take(kFontFile);
    for (const std::string& file : files) std::printf("%s\n", file.c_str());
    return 0;
}
