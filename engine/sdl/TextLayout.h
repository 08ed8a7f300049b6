#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/media/Color.h"
#include "engine/sdl/FontSystem.h"
#include "engine/ui/Text.h"

namespace engine {

// How a label asks to be laid out, in output pixels.
struct TextStyle {
    std::string family = "sans";
    int pixelSize = 24;
    bool bold = false;
    bool richText = true;
    Text::Alignment alignment = Text::Alignment::MiddleCenter;
    bool bestFit = false;
    // With best fit: how far the ink keeps inside the box on every side, in pixels. Lines wrap
    // inside it, and the size shrinks until the shaped ink (marks above and below the line
    // included) lies within it.
    float inkMargin = 0;
    bool wrap = true;
    float lineSpacing = 1;
    Color color = Color::White();
};

// One stretch of a laid-out label that is drawn as one texture: one face, one style, one line.
// x, y are the top-left of its texture from the top-left of the label's box.
struct TextPiece {
    FontSystem::Face face = FontSystem::Face::Sans;
    bool bold = false;
    int pixelSize = 0;
    std::string text;
    Color color;
    float x = 0, y = 0;
    int width = 0, height = 0;
};

// A box in a label's box (x right, y down, pixels from its top left).
struct InkBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty = true;
    void Add(float ax0, float ay0, float ax1, float ay1);
};

struct TextBlock {
    std::vector<TextPiece> pieces;
    int pixelSize = 0;  // after best fit
    float width = 0, height = 0;
    // Where its ink lies; measured for best-fit labels (inkKnown), else on request (TextLayout::Ink).
    InkBox ink;
    bool inkKnown = false;
};

// Lays labels out: rich-text spans, runs per font, word wrapping in the box, line alignment and
// best fit (the size shrinks until the text fits). Results are kept, so a label that does not
// change costs a lookup per frame.
class TextLayout {
  public:
    explicit TextLayout(FontSystem& fonts) : fonts_(fonts) {}

    const TextBlock& Layout(const std::string& text, const TextStyle& style, float boxWidth, float boxHeight);
    // How a label asks to be laid out when drawn at unitScale pixels a canvas unit.
    static TextStyle StyleOf(const Text& text, float unitScale);
    // The ink of a laid-out block, in its box: the drawn pictures' visible coverage.
    InkBox Ink(const TextBlock& block);
    void Clear() { cache_.clear(); }
    size_t size() const { return cache_.size(); }

  private:
    struct Segment {
        FontSystem::Face face;
        bool bold;
        Color color;
        std::string text;
        bool space = false;
    };
    // The drawn width of a line with these spaces and this word added.
    float LineWidthWith(const std::vector<Segment>& line, int lineWidth, const std::vector<Segment>& spaces,
                        int spacesWidth, const std::vector<Segment>& word, int wordWidth, int pixelSize);
    TextBlock LayoutAt(const std::string& text, const TextStyle& style, int pixelSize, float boxWidth,
                       float boxHeight, bool* fits);

    FontSystem& fonts_;
    std::map<std::string, TextBlock> cache_;
};

}  // namespace engine
