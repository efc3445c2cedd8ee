// webtexts: every text the game asks SDL_ttf for, rendered by SDL_ttf itself from the font file,
// for the web build. A browser has no SDL_ttf: the web edition's TTF_RenderText_Solid hands out
// these very pixels instead, so that its texts are the native game's to the pixel.
//
//   webtexts FONT OUT.js
//
// OUT.js sets Module.tttTexts: for each "points|r,g,b|text", the width, the height and the
// pixels (1 for the text's colour, 0 for none) as a base64 string.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "GameResources.h"
#include "Stats.h"
#include "TRoutines.h"
#include "main/GameResourcesMain.h"
#include "main/StatsMain.h"
#include "classic/BoardClassic.h"
#include "classic/GRoutinesClassic.h"
#include "classic/GameResourcesClassic.h"
#include "classic/GameStatesClassic.h"
#include "classic/InputClassic.h"
#include "classic/StatsClassic.h"

namespace {

std::string base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned a = std::uint8_t(bytes[i]);
        const unsigned b = i + 1 < bytes.size() ? std::uint8_t(bytes[i + 1]) : 0;
        const unsigned c = i + 2 < bytes.size() ? std::uint8_t(bytes[i + 2]) : 0;
        const unsigned n = (a << 16) | (b << 8) | c;
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

using Request = std::tuple<int, SDL_Color, std::string>;  // points, colour, text

struct Less {
    bool operator()(const Request& a, const Request& b) const {
        const auto key = [](const Request& r) {
            const SDL_Color& c = std::get<1>(r);
            return std::make_tuple(std::get<0>(r), c.r, c.g, c.b, std::get<2>(r));
        };
        return key(a) < key(b);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: webtexts FONT OUT.js\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "webtexts: %s\n", SDL_GetError());
        return 1;
    }
    const int points[] = {kTitlePoints, kTextPoints};  // by font slot
    std::set<Request, Less> requests;
    for (const StringRow& row : kStringRows)
        requests.insert({points[row.font], row.colour, row.text});
    for (const StringRow& row : classic::kStringRows)
        requests.insert({points[row.font], row.colour, row.text});
    // The score numbers, which wrap at 255.
    for (int n = 0; n <= 255; ++n)
        requests.insert({points[kTextFont], kNumberColour, std::to_string(n)});

    // Each size opened once, as the game opens its two fonts.
    std::map<int, TTF_Font*> fonts;
    for (const int size : points) fonts[size] = TTF_OpenFont(argv[1], size);

    std::ofstream out(argv[2]);
    out << "Module['tttTexts'] = {\n";
    for (const Request& r : requests) {
        const auto& [size, colour, text] = r;
        TTF_Font* font = fonts[size];
        // The game's own routine, in the mode the game asks for.
        SDL_Surface* s = font ? RenderTTF(font, text.c_str(), colour, TextMode::Solid) : nullptr;
        if (s == nullptr) {
            std::fprintf(stderr, "webtexts: \"%s\" at %d points: %s\n", text.c_str(), size,
                         TTF_GetError());
            return 1;
        }
        // A solid text is 8-bit: index 0 is the see-through background, any other the colour.
        std::string pixels;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                pixels += static_cast<const Uint8*>(s->pixels)[y * s->pitch + x] != 0 ? '\1' : '\0';
        SDL_UnlockSurface(s);
        out << "  "
            << quoted(std::to_string(size) + "|" + std::to_string(colour.r) + "," +
                      std::to_string(colour.g) + "," + std::to_string(colour.b) + "|" + text)
            << ": [" << s->w << ", " << s->h << ", \"" << base64(pixels) << "\"],\n";
        SDL_FreeSurface(s);
    }
    out << "};\n";
    for (const auto& [size, font] : fonts)
        if (font != nullptr) TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return out ? 0 : 1;
}
