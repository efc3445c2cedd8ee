// GameResources, the classic edition's own part: its smaller tables, without sounds.
#include "classic/GameResourcesClassic.h"

#include "classic/GRoutinesClassic.h"

const std::array<const char*, 6> classic::kImageFiles = {
    "./images/tttboard.png", "./images/gbutton.png", "./images/bbutton.png",
    "./images/x.png",        "./images/o.png",       "./images/tttboard.png",
};

const std::array<StringRow, 13> classic::kStringRows = {{
    {"TIC   TAC   TOE", kTitleFont, kWhite},
    {"PLAYER  VS PLAYER", kTextFont, kWhite},
    {"PLAYER VS COMPUTER", kTextFont, kWhite},
    {"EXIT", kTextFont, kWhite},
    {"PLAYER  1", kTextFont, kWhite},
    {"PLAYER  2", kTextFont, kWhite},
    {"COMPUTER", kTextFont, kWhite},
    {"TIES", kTextFont, kWhite},
    {"MAIN MENU", kTextFont, kWhite},
    {"QUIT", kTextFont, kWhite},
    {"OPTIONS", kTextFont, kWhite},
    {"OPTIONS", kTitleFont, kWhite},
    {"SAVE AND EXIT", kTextFont, kWhite},
}};

void initDisplay(classic::ImageTable& images) {
    openDisplay(images[kDisplay]);
}

void initImageData(classic::ImageTable& images) {
    static_assert(std::tuple_size<decltype(classic::kImageFiles)>::value + 1 ==
                      std::tuple_size<classic::ImageTable>::value,
                  "one file per picture slot");
    loadImages(images.data(), classic::kImageFiles.data(), classic::kImageFiles.size(),
               classic::LoadSurface);
}

void initStringData(classic::StringTable& strings, FontTable fonts) {
    renderStrings(strings.data(), classic::kStringRows.data(), classic::kStringRows.size(), fonts);
}

// The display comes first: every picture is converted to its format.
void initGameResources(classic::ImageTable& images, FontTable& fonts,
                       classic::StringTable& strings) {
    initDisplay(images);
    initImageData(images);
    initFontData(fonts);
    initStringData(strings, fonts);
}

void cleanUp(classic::ImageTable& images, FontTable& fonts, classic::StringTable& strings) {
    releaseTables(images.data(), images.size(), fonts, strings.data(), strings.size());
}
