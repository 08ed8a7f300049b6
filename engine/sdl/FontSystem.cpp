/*
 * Looks up font files through fontconfig, opens them with SDL_ttf, and answers which face draws a
 * character, how wide a run is and where its ink lies. FindFiles supplies the paths, InitWithFiles
 * checks them, and Font opens each face and weight on first use, sharing one TTF_Font between
 * sizes. Split cuts a string into runs by asking Provides, and Width and InkOf then measure by
 * run, remembering their answers until Shutdown or until a map is full. InkOf also leaves its
 * rendered surface for TakeDrawn, so the same text need not be rendered twice. Initialisation
 * comes first: before it, Font returns null.
 */
#include "engine/sdl/FontSystem.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/sdl/FontconfigLibrary.h"
#include "engine/sdl/Utf8.h"

namespace engine {

namespace {

// A map that reaches its limit is emptied whole before the next insert, so no order of use has to
// be tracked.
constexpr size_t kMaxWidths = 20000;
constexpr size_t kMaxInks = 8000;
// Runs drawn for their ink and kept until the frame draws them: a screen's labels are far less.
constexpr size_t kMaxDrawnBytes = 4u << 20;
// Coverage below this (of 255) is the faint edge of anti-aliasing, not ink a reader sees.
constexpr uint8_t kInkAlpha = 48;

// The families are tried in order, and the first one also names the face in messages.
struct FaceInfo {
    const char* families[2];
    const char* package;
    const char* script;  // HarfBuzz script tag, or null
    const char* what;    // what is lost without it
};

// Rows are indexed by the integer value of Face, so they must stay in the order of that enum.
constexpr FaceInfo kFaces[FontSystem::kFaceCount] = {
    {{"Noto Sans", "DejaVu Sans"}, "fonts-noto-core", nullptr, "English text"},
    {{"Noto Sans Devanagari", "Noto Sans Devanagari UI"},
     "fonts-noto-core (or fonts-noto-ui-core)",
     "Deva",
     "Hindi text"},
    {{"Noto Sans Gujarati", "Noto Sans Gujarati UI"},
     "fonts-noto-core (or fonts-noto-ui-core)",
     "Gujr",
     "Gujarati text"},
    {{"Noto Sans Symbols2", "DejaVu Sans"},
     "fonts-noto-core (or fonts-dejavu-core)",
     nullptr,
     "card suit symbols"},
};

// Asks fontconfig for a family and weight; empty unless the match is really that family.
std::string Match(const FontconfigLibrary& fc, FcConfig* config, const char* family, bool bold) {
    FcPattern* pattern = fc.PatternCreate();
    fc.PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    fc.PatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc.PatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    fc.PatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    // Both substitutions must run before the match: they apply the configuration's rules and fill
    // in the properties left unset.
    fc.ConfigSubstitute(config, pattern, FcMatchPattern);
    fc.DefaultSubstitute(pattern);
    FcResult result;
    // Fontconfig returns the nearest font it has even when the family is not installed, which is
    // why the name is compared below.
    FcPattern* match = fc.FontMatch(config, pattern, &result);
    std::string file;
    if (match) {
        bool sameFamily = false;
        FcChar8* name = nullptr;
        // A font can carry several family names, for instance in different languages, so one equal
        // name is enough.
        for (int i = 0; fc.PatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            if (fc.StrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0)
                sameFamily = true;
        // Stays 0, below demibold, when the match states no weight, so a bold request is then
        // turned down.
        int weight = 0;
        fc.PatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcChar8* path = nullptr;
        // A bold request that only finds a regular file gives an empty path, and Font then
        // thickens the regular one itself. The path belongs to the match, so it is copied before
        // the match is destroyed.
        if (sameFamily && (!bold || weight >= FC_WEIGHT_DEMIBOLD) &&
            fc.PatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        fc.PatternDestroy(match);
    }
    fc.PatternDestroy(pattern);
    return file;
}

}  // namespace

FontSystem::~FontSystem() {
    Shutdown();
}

const char* FontSystem::PackageFor(Face face) {
    return kFaces[static_cast<int>(face)].package;
}

const char* FontSystem::FamilyName(Face face) {
    return kFaces[static_cast<int>(face)].families[0];
}

bool FontSystem::Init(std::string* message) {
    return InitWithFiles(FindFiles(), message);
}

FontSystem::Files FontSystem::FindFiles() {
    Files files;
    // A private configuration, and the library itself loaded only for the lookup: neither
    // fontconfig's caches nor its code stay in memory for the rest of the run.
    FontconfigLibrary fc;
    if (!fc.loaded()) {
        std::fprintf(stderr, "tonk: fonts cannot be looked up: fontconfig is missing (%s)\n",
                     fc.why().c_str());
        return files;
    }
    FcConfig* config = fc.InitLoadConfigAndFonts();
    if (config) {
        // The first family with a regular file wins and its bold comes from the same family, so
        // the two weights of a face do not mix designs. A face with no match keeps empty paths.
        for (int f = 0; f < kFaceCount; ++f) {
            for (const char* family : kFaces[f].families) {
                std::string regular = Match(fc, config, family, false);
                if (regular.empty())
                    continue;
                files[f][0] = regular;
                files[f][1] = Match(fc, config, family, true);
                break;
            }
        }
        fc.ConfigDestroy(config);
    }
    return files;
}

// False means that SDL_ttf did not start or that at least one face is missing. In the second case
// the library stays started and the faces that were found can still be used.
bool FontSystem::InitWithFiles(const Files& files, std::string* message) {
    Shutdown();
    files_ = files;
    // SDL_ttf counts its starts: each font system starts it once and ends its own start, so one
    // shut down never closes the library under another's open fonts.
    if (TTF_Init() != 0) {
        std::string text =
            std::string("Text cannot be drawn: SDL2_ttf did not start (") + TTF_GetError() + ")";
        std::fprintf(stderr, "tonk: %s\n", text.c_str());
        if (message)
            *message = text;
        return false;
    }
    // Set before the loop, because the trial opening below goes through Font, which returns null
    // until this is true.
    ttfStarted_ = true;
    std::string missing;
    for (int f = 0; f < kFaceCount; ++f) {
        std::error_code ec;
        const std::string& file = files_[f][0];
        available_[f] = !file.empty() && std::filesystem::is_regular_file(file, ec);
        // Opening once catches a file that exists but is no usable font. The regular font stays
        // open afterwards, and Provides reuses it.
        if (available_[f] && !Font(static_cast<Face>(f), false, 16))
            available_[f] = false;
        // A bold file that is gone does not make the face unavailable: with its path cleared, Font
        // uses the regular file with a bold style.
        if (!files_[f][1].empty() && !std::filesystem::is_regular_file(files_[f][1], ec))
            files_[f][1].clear();
        if (!available_[f]) {
            if (!missing.empty())
                missing += "\n";
            missing += std::string("Font ") + kFaces[f].families[0] + " not found" +
                       (file.empty() ? std::string() : " at " + file) + ": " + kFaces[f].what +
                       " will not be drawn. Install the Debian package " + kFaces[f].package + ".";
        }
    }
    if (!missing.empty()) {
        std::fprintf(stderr, "tonk: %s\n", missing.c_str());
        if (message)
            *message = missing;
        return false;
    }
    return true;
}

void FontSystem::CloseFonts() {
    for (auto& weights : fonts_)
        for (Open& open : weights) {
            if (open.font)
                TTF_CloseFont(open.font);
            open = {};
        }
}

// Fonts are closed before TTF_Quit, since they may not outlive the library. The cached answers go
// too, because they depend on the files in use. The paths in files_ remain.
void FontSystem::Shutdown() {
    DropDrawn();
    CloseFonts();
    provides_.clear();
    widths_.clear();
    inks_.clear();
    available_ = {};
    if (ttfStarted_) {
        TTF_Quit();
        ttfStarted_ = false;
    }
}

// Names are compared exactly, case included, and an unknown one gives Sans.
FontSystem::Face FontSystem::FaceForFamily(std::string_view family) {
    if (family == "devanagari" || family == "hindi")
        return Face::Devanagari;
    if (family == "gujarati")
        return Face::Gujarati;
    if (family == "symbols")
        return Face::Symbols;
    return Face::Sans;
}

// The ranges are the Unicode blocks Devanagari, Devanagari Extended, Vedic Extensions and
// Gujarati. For example, U+0915 gives Devanagari and U+0A95 gives Gujarati. When it returns false,
// *face is left untouched.
bool FontSystem::ScriptFace(char32_t c, Face* face) {
    if ((c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF) || (c >= 0x1CD0 && c <= 0x1CFF)) {
        *face = Face::Devanagari;
        return true;
    }
    if (c >= 0x0A80 && c <= 0x0AFF) {
        *face = Face::Gujarati;
        return true;
    }
    return false;
}

// The font stays owned by this object. Asking for the same face and weight at another size resizes
// the very font returned earlier, so finish with one size before asking for the next. Availability
// is not checked here; Width, InkOf and Provides do that themselves.
TTF_Font* FontSystem::Font(Face face, bool bold, int pixelSize) {
    int f = static_cast<int>(face);
    if (!ttfStarted_ || files_[f][0].empty())
        return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    Open& open = fonts_[f][bold ? 1 : 0];
    if (open.font) {
        // Setting the size is what opening at it does after reading the file; the font's glyph
        // cache starts again.
        if (open.pixelSize != pixelSize) {
            // On failure the recorded size is left alone, so the next request for this size tries
            // again.
            if (TTF_SetFontSize(open.font, pixelSize) != 0)
                return nullptr;
            open.pixelSize = pixelSize;
        }
        return open.font;
    }
    bool ownBold = bold && !files_[f][1].empty();
    TTF_Font* font = TTF_OpenFont((ownBold ? files_[f][1] : files_[f][0]).c_str(), pixelSize);
    if (!font)
        return nullptr;
    // HarfBuzz needs the script to shape conjuncts and vowel signs by the right rules.
    if (kFaces[f].script)
        TTF_SetFontScriptName(font, kFaces[f].script);
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (bold && !ownBold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    open = {font, pixelSize};
    return font;
}

// Only the regular weight is asked, and its answer stands for bold as well. Negative answers are
// remembered too.
bool FontSystem::Provides(Face face, char32_t c) {
    int f = static_cast<int>(face);
    if (!available_[f])
        return false;
    auto key = std::make_pair(f, c);
    auto it = provides_.find(key);
    if (it != provides_.end())
        return it->second;
    // Whether a glyph is there does not depend on the size: the font at whatever size it has.
    const Open& open = fonts_[f][0];
    TTF_Font* font = open.font ? open.font : Font(face, false, 16);
    bool has = font && TTF_GlyphIsProvided32(font, c);
    provides_[key] = has;
    return has;
}

// Each character's bytes go into exactly one run, in order, so the runs joined together give back
// the text.
std::vector<FontSystem::Run> FontSystem::Split(std::string_view utf8, Face primary) {
    std::vector<Run> runs;
    size_t i = 0;
    while (i < utf8.size()) {
        size_t start = i;
        char32_t c = Utf8::Next(utf8, &i);
        std::string_view bytes = utf8.substr(start, i - start);
        Face face = primary;
        bool neutral = Utf8::IsNeutral(c);
        // A line break or another control character has no glyph to choose a font by.
        if (c < 0x20) {
            // A leading control character opens a run in the label's font; a later one joins the
            // run before it, whatever its face.
            if (runs.empty())
                runs.push_back({primary, std::string(bytes)});
            else
                runs.back().text += bytes;
            continue;
        }
        // Digits, spaces and punctuation go with the run before them. After a fallback run (a face
        // the label's font was not, and that no script asked for) digits and spaces are the label's
        // font's again where it has them, so the numbers of a line share one font's figures and
        // spacing and only what the label's font lacks is drawn by another.
        if (!runs.empty() && neutral) {
            const Face previous = runs.back().face;
            // A script face is not a fallback: in a Sans label, a digit after Gujarati letters
            // stays in the Gujarati run if that font has it.
            const bool fallback =
                previous != primary && (previous == Face::Sans || previous == Face::Symbols);
            const bool own = (c >= '0' && c <= '9') || c == ' ';
            // Take a Devanagari label whose font has digits but no Latin letters. In "A5", A goes
            // to Sans, and 5 then falls through to start a Devanagari run, while a comma after A
            // stays with Sans. The joiners U+200C and U+200D stay even without a glyph, since they
            // steer the shaping of their neighbours.
            if ((!fallback || !own || !Provides(primary, c)) &&
                (Provides(previous, c) || c == 0x200C || c == 0x200D)) {
                runs.back().text += bytes;
                continue;
            }
        }
        // A script character keeps its own face even when the label's font has it. Others try the
        // label's font, Sans, then Symbols; if none has the glyph, the label's font is used
        // anyway.
        if (!ScriptFace(c, &face)) {
            if (Provides(primary, c))
                face = primary;
            else if (Provides(Face::Sans, c))
                face = Face::Sans;
            else if (Provides(Face::Symbols, c))
                face = Face::Symbols;
            else
                face = primary;
        }
        if (!runs.empty() && runs.back().face == face)
            runs.back().text += bytes;
        else
            runs.push_back({face, std::string(bytes)});
    }
    return runs;
}

// Gives 0 for an unavailable face, empty text or a failed measurement, and remembers that 0 like
// any other width.
int FontSystem::Width(Face face, bool bold, int pixelSize, const std::string& text) {
    auto key = std::make_tuple(static_cast<int>(face), bold, pixelSize, text);
    auto it = widths_.find(key);
    if (it != widths_.end())
        return it->second;
    int w = 0, h = 0;
    TTF_Font* font = available(face) ? Font(face, bold, pixelSize) : nullptr;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        w = 0;
    if (widths_.size() >= kMaxWidths)
        widths_.clear();
    widths_.emplace(std::move(key), w);
    return w;
}

std::string FontSystem::CacheReport() const {
    size_t open = 0;
    for (const auto& weights : fonts_)
        for (const Open& font : weights)
            open += font.font != nullptr;
    std::string out = "fonts ";
    out.append(std::to_string(open)).append(", glyph answers ").append(std::to_string(provides_.size()));
    out.append(", widths ").append(std::to_string(widths_.size()));
    return out;
}

// Hands the surface over to the caller, who must free it. It can be taken once: while InkOf still
// remembers the ink it does not render again, so null is an ordinary answer and the caller must
// then draw the text itself.
SDL_Surface* FontSystem::TakeDrawn(Face face, bool bold, int pixelSize, const std::string& text) {
    if (drawn_.empty())
        return nullptr;
    auto it = drawn_.find(std::make_tuple(static_cast<int>(face), bold, pixelSize, text));
    if (it == drawn_.end())
        return nullptr;
    SDL_Surface* s = it->second;
    // The same sum as InkOf added, so the total stays equal to what drawn_ holds.
    drawnBytes_ -= static_cast<size_t>(s->pitch) * s->h;
    drawn_.erase(it);
    return s;
}

void FontSystem::DropDrawn() {
    for (auto& [key, s] : drawn_)
        SDL_FreeSurface(s);
    drawn_.clear();
    drawnBytes_ = 0;
}

FontSystem::Ink FontSystem::InkOf(Face face, bool bold, int pixelSize, const std::string& text) {
    auto key = std::make_tuple(static_cast<int>(face), bold, pixelSize, text);
    auto it = inks_.find(key);
    if (it != inks_.end())
        return it->second;
    Ink ink;
    TTF_Font* font = available(face) && !text.empty() ? Font(face, bold, pixelSize) : nullptr;
    SDL_Surface* drawn =
        font ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    // Converted so that the top byte of each word is the alpha, which the scan below reads as
    // coverage.
    SDL_Surface* s = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (drawn)
        SDL_FreeSurface(drawn);
    if (s) {
        ink.w = s->w;
        ink.h = s->h;
        // The bounds start inside out, so text without ink leaves x1 at 0 and fails the test after
        // the scan. The right and bottom edges are exclusive: a single ink pixel at column 3, row
        // 5 gives 3, 5, 4, 6.
        int x0 = s->w, y0 = s->h, x1 = 0, y1 = 0;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                          static_cast<size_t>(y) * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if ((row[x] >> 24) >= kInkAlpha) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x + 1);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y + 1);
                }
        }
        SDL_UnlockSurface(s);
        if (x1 > x0 && y1 > y0)
            ink = {x0, y0, x1, y1, ink.w, ink.h, false};
        const size_t bytes = static_cast<size_t>(s->pitch) * s->h;
        // A surface of pitch 800 and height 40 takes 32000 bytes, so 131 of them fit in the
        // 4194304 allowed. One that does not fit, or whose key is still held from before inks_ was
        // emptied, is freed; its ink is remembered either way.
        if (drawnBytes_ + bytes <= kMaxDrawnBytes && drawn_.emplace(key, s).second)
            drawnBytes_ += bytes;
        else
            SDL_FreeSurface(s);
    }
    if (inks_.size() >= kMaxInks)
        inks_.clear();
    inks_.emplace(std::move(key), ink);
    return ink;
}

}  // namespace engine
