#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

struct SDL_Surface;

namespace engine {

// The fonts that draw every label: Noto Sans for Latin text, Noto Sans Devanagari (Hindi) and
// Noto Sans Gujarati, each shaped by HarfBuzz with its script set, and a symbol font for the card
// suits. SDL2_ttf has no fallback of its own, so text is cut into runs and each run gets the font
// of its script, or the first font that has its glyphs. Font files are found with fontconfig; a
// missing one gives one message naming the Debian package to install, and its runs are skipped.
class FontSystem {
  public:
    enum class Face : uint8_t { Sans, Devanagari, Gujarati, Symbols };
    static constexpr int kFaceCount = 4;

    // A stretch of text that one face draws.
    struct Run {
        Face face;
        std::string text;
        bool operator==(const Run&) const = default;
    };
    // Font files to use: [face][0] regular, [face][1] bold (empty: regular drawn emboldened).
    using Files = std::array<std::array<std::string, 2>, kFaceCount>;

    FontSystem() = default;
    ~FontSystem();
    FontSystem(const FontSystem&) = delete;
    FontSystem& operator=(const FontSystem&) = delete;

    // Finds the fonts with fontconfig and starts SDL2_ttf. Returns false when a font is missing;
    // *message then says which and what to install (also written once to standard error).
    bool Init(std::string* message);
    // Asks fontconfig for the files (slow: it reads its configuration); safe on another thread.
    static Files FindFiles();
    // The same with the files given, for tests and unusual installs.
    bool InitWithFiles(const Files& files, std::string* message);
    void Shutdown();

    bool available(Face face) const { return available_[static_cast<int>(face)]; }
    const Files& files() const { return files_; }
    // The face a label's font name asks for: "devanagari", "gujarati", "symbols", else Sans.
    static Face FaceForFamily(std::string_view family);
    // The face whose script a character belongs to, or none for script-neutral characters.
    static bool ScriptFace(char32_t c, Face* face);

    // An open font of this face set to this pixel size; null when the face is missing. A face and
    // weight is opened once and its size changed as asked: the pointer is only good for this size
    // until the next call.
    TTF_Font* Font(Face face, bool bold, int pixelSize);
    // Cuts UTF-8 text into runs by the face that draws each character. Characters of a script go to
    // that script's face; others to the primary face when it has them, else Sans, else Symbols.
    // Spaces, digits and punctuation stay with the run they are in when its face has them.
    std::vector<Run> Split(std::string_view utf8, Face primary);
    // The shaped width in pixels of a run.
    int Width(Face face, bool bold, int pixelSize, const std::string& text);
    // Where a run's ink lies in the picture it is drawn as (w x h pixels): the columns x0..x1 and
    // rows y0..y1 (ends excluded) that hold visible coverage, marks above and below the line
    // included. empty when nothing is inked (spaces, a missing face).
    struct Ink {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int w = 0, h = 0;
        bool empty = true;
    };
    Ink InkOf(Face face, bool bold, int pixelSize, const std::string& text);
    // The run as InkOf drew it to find its ink (white, blended, ARGB8888), handed over to be made
    // a texture, so that a label laid out and drawn in the same frame is drawn once; null when it
    // is not kept (measured in another frame, or let go). The caller frees it.
    SDL_Surface* TakeDrawn(Face face, bool bold, int pixelSize, const std::string& text);
    // Lets go of the runs drawn for their ink and not taken: called once a frame is drawn.
    void DropDrawn();

    // Open fonts, glyph answers and widths kept, on one line.
    std::string CacheReport() const;

    // The Debian package that holds a face's first-choice font.
    static const char* PackageFor(Face face);
    static const char* FamilyName(Face face);

  private:
    bool Provides(Face face, char32_t c);
    void CloseFonts();

    Files files_;
    std::array<bool, kFaceCount> available_{};
    bool ttfStarted_ = false;
    // One open font per face and weight, [face][bold], at the size it was last set to. Each open
    // font holds its own copy of the face's shaping tables and FreeType state, so a font per size
    // would cost that again for every size on screen.
    struct Open {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    std::array<std::array<Open, 2>, kFaceCount> fonts_{};
    // Glyph availability answers, by face and character.
    std::map<std::pair<int, char32_t>, bool> provides_;
    std::map<std::tuple<int, bool, int, std::string>, int> widths_;
    std::map<std::tuple<int, bool, int, std::string>, Ink> inks_;
    // Runs drawn for their ink since the last frame was drawn, and their bytes (held to a bound).
    std::map<std::tuple<int, bool, int, std::string>, SDL_Surface*> drawn_;
    size_t drawnBytes_ = 0;
};

}  // namespace engine
