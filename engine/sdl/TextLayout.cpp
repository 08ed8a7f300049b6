#include "engine/sdl/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/sdl/RichTextParser.h"
#include "engine/sdl/Utf8.h"

namespace engine {

namespace {

constexpr size_t kMaxCachedBlocks = 4000;
constexpr int kMinBestFitSize = 6;

// Takes the alignments as numbered row by row, three to a row: value 5 gives column 2 (right) and
// row 1 (middle). Renumbering the enum would break both helpers.
int Column(Text::Alignment a) {
    return static_cast<int>(a) % 3;
}
int Row(Text::Alignment a) {
    return static_cast<int>(a) / 3;
}

}  // namespace

void InkBox::Add(float ax0, float ay0, float ax1, float ay1) {
    if (empty) {
        *this = {ax0, ay0, ax1, ay1, false};
        return;
    }
    x0 = std::min(x0, ax0);
    y0 = std::min(y0, ay0);
    x1 = std::max(x1, ax1);
    y1 = std::max(y1, ay1);
}

InkBox TextLayout::Ink(const TextBlock& block) {
    if (block.inkKnown)
        return block.ink;
    InkBox box;
    for (const TextPiece& p : block.pieces) {
        FontSystem::Ink ink = fonts_.InkOf(p.face, p.bold, p.pixelSize, p.text);
        if (ink.empty)
            continue;
        // The piece's picture is drawn at its own size, centred where the piece's box is.
        float left = p.x + p.width / 2.0f - ink.w / 2.0f, top = p.y + p.height / 2.0f - ink.h / 2.0f;
        box.Add(left + ink.x0, top + ink.y0, left + ink.x1, top + ink.y1);
    }
    return box;
}

TextStyle TextLayout::StyleOf(const Text& text, float unitScale) {
    TextStyle style;
    style.family = text.font;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * unitScale)));
    style.bold = text.bold;
    style.richText = text.richText;
    style.alignment = text.alignment;
    style.bestFit = text.bestFit;
    if (text.bestFit)
        style.inkMargin = Text::kInkMargin * unitScale;
    style.lineSpacing = text.lineSpacing;
    style.color = text.color;
    return style;
}

const TextBlock& TextLayout::Layout(const std::string& text, const TextStyle& style, float boxWidth,
                                    float boxHeight) {
    // Asked every frame for every label: built from whole numbers (a float by its bits), with no
    // formatting of decimals.
    std::string key = text;
    key += '\x1f';
    auto number = [&key](long long n) {
        char digits[24];
        key.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr).push_back('|');
    };
    auto bits = [&number](float f) { number(std::bit_cast<uint32_t>(f)); };
    key.append(style.family).push_back('|');
    number(style.pixelSize);
    number(style.bold * 16 + style.richText * 8 + style.bestFit * 4 + style.wrap * 2);
    number(static_cast<int>(style.alignment));
    bits(style.inkMargin);
    bits(style.lineSpacing);
    number(style.color.ToRgba8());
    number(std::lround(boxWidth));
    number(std::lround(boxHeight));
    auto it = cache_.find(key);
    if (it != cache_.end())
        return it->second;
    if (cache_.size() >= kMaxCachedBlocks)
        cache_.clear();

    bool fits = true;
    TextBlock block = LayoutAt(text, style, style.pixelSize, boxWidth, boxHeight, &fits);
    if (style.bestFit && !fits && style.pixelSize > kMinBestFitSize) {
        // The largest size that fits, by bisection (sizes that fit form a prefix).
        int lo = kMinBestFitSize, hi = style.pixelSize - 1;
        TextBlock best = LayoutAt(text, style, lo, boxWidth, boxHeight, &fits);
        while (lo < hi) {
            int mid = (lo + hi + 1) / 2;
            TextBlock b = LayoutAt(text, style, mid, boxWidth, boxHeight, &fits);
            if (fits) {
                lo = mid;
                best = std::move(b);
            } else {
                hi = mid - 1;
            }
        }
        block = std::move(best);
    }
    return cache_.emplace(std::move(key), std::move(block)).first->second;
}

float TextLayout::LineWidthWith(const std::vector<Segment>& line, int lineWidth,
                                const std::vector<Segment>& spaces, int spacesWidth,
                                const std::vector<Segment>& word, int wordWidth, int pixelSize) {
    // Words measured one at a time each lose the fraction of a pixel their advances round off:
    // a long line of them is wider drawn than their sum says. A line in one face is measured
    // whole, as it will be drawn; a mixed one gets a pixel a word for what rounding may add.
    std::string text;
    const Segment& first = line.front();
    bool oneFace = true;
    for (const auto* part : {&line, &spaces, &word})
        for (const Segment& s : *part) {
            oneFace = oneFace && s.face == first.face && s.bold == first.bold;
            text += s.text;
        }
    if (oneFace)
        return static_cast<float>(fonts_.Width(first.face, first.bold, pixelSize, text));
    return static_cast<float>(lineWidth + spacesWidth + wordWidth) +
           static_cast<float>(line.size() + word.size());
}

TextBlock TextLayout::LayoutAt(const std::string& text, const TextStyle& style, int pixelSize, float boxWidth,
                               float boxHeight, bool* fits) {
    FontSystem::Face primary = FontSystem::FaceForFamily(style.family);
    // A best-fit label keeps its ink this far inside the box: its lines wrap and align within it.
    float margin = style.bestFit ? std::max(0.0f, style.inkMargin) : 0.0f;
    if (boxWidth - 2 * margin < 1 || boxHeight - 2 * margin < 1)
        margin = 0;
    float innerWidth = boxWidth - 2 * margin;
    // 1. Words, spaces and line breaks, each word made of segments of one face and style.
    struct Word {
        std::vector<Segment> segments;
        int width = 0;
        bool space = false, lineBreak = false;
    };
    std::vector<Word> words;
    auto measure = [&](const Segment& s) { return fonts_.Width(s.face, s.bold, pixelSize, s.text); };
    Word current;
    auto endWord = [&] {
        if (!current.segments.empty()) {
            for (auto& s : current.segments)
                current.width += measure(s);
            words.push_back(std::move(current));
        }
        current = Word{};
    };
    for (const RichSpan& span : RichTextParser::Parse(text, style.color, style.bold, style.richText)) {
        for (const FontSystem::Run& run : fonts_.Split(span.text, primary)) {
            size_t i = 0;
            while (i < run.text.size()) {
                size_t start = i;
                char32_t c = Utf8::Next(run.text, &i);
                std::string_view bytes(run.text.data() + start, i - start);
                if (c == '\n' || (Utf8::IsSpace(c) && style.wrap)) {
                    endWord();
                    Word w;
                    if (c == '\n') {
                        w.lineBreak = true;
                    } else {
                        w.space = true;
                        w.segments.push_back({run.face, span.bold, span.color, std::string(bytes), true});
                        w.width = measure(w.segments.back());
                    }
                    words.push_back(std::move(w));
                    continue;
                }
                if (current.segments.empty() || current.segments.back().face != run.face ||
                    current.segments.back().bold != span.bold ||
                    !(current.segments.back().color == span.color))
                    current.segments.push_back({run.face, span.bold, span.color, {}});
                current.segments.back().text += bytes;
            }
        }
    }
    endWord();

    // 2. Lines: words are placed greedily; a word wider than the box gets a line of its own.
    std::vector<std::vector<Segment>> lines(1);
    std::vector<int> lineWidths(1, 0);
    std::vector<Segment> pendingSpaces;
    int pendingWidth = 0;
    bool overflow = false;
    for (Word& w : words) {
        if (w.lineBreak) {
            lines.emplace_back();
            lineWidths.push_back(0);
            pendingSpaces.clear();
            pendingWidth = 0;
            continue;
        }
        if (w.space) {
            if (!lines.back().empty()) {
                pendingSpaces.push_back(w.segments[0]);
                pendingWidth += w.width;
            }
            continue;
        }
        if (style.wrap && !lines.back().empty() &&
            LineWidthWith(lines.back(), lineWidths.back(), pendingSpaces, pendingWidth, w.segments, w.width,
                          pixelSize) > innerWidth + 0.5f) {
            lines.emplace_back();
            lineWidths.push_back(0);
        } else {
            for (auto& s : pendingSpaces)
                lines.back().push_back(s);
            lineWidths.back() += pendingWidth;
        }
        pendingSpaces.clear();
        pendingWidth = 0;
        for (auto& s : w.segments)
            lines.back().push_back(std::move(s));
        lineWidths.back() += w.width;
        if (w.width > innerWidth + 0.5f)
            overflow = true;
    }

    // 3. Pieces: neighbouring segments of one face and style are drawn together; each line is
    // placed on a common baseline and aligned in the box.
    TextBlock block;
    block.pixelSize = pixelSize;
    struct LineOut {
        std::vector<TextPiece> pieces;
        int width = 0, ascent = 0, descent = 0;
        // How far the line's baseline sits below where the font metrics alone would put it.
        float lowered = 0;
    };
    std::vector<LineOut> outs;
    for (auto& line : lines) {
        LineOut out;
        for (auto& s : line) {
            if (!out.pieces.empty() && out.pieces.back().face == s.face && out.pieces.back().bold == s.bold &&
                out.pieces.back().color == s.color) {
                out.pieces.back().text += s.text;
            } else {
                TextPiece p;
                p.face = s.face;
                p.bold = s.bold;
                p.pixelSize = pixelSize;
                p.text = s.text;
                p.color = s.color;
                out.pieces.push_back(std::move(p));
            }
        }
        // Trailing spaces take no room at the end of a line.
        while (!out.pieces.empty()) {
            std::string& t = out.pieces.back().text;
            while (!t.empty() && t.back() == ' ')
                t.pop_back();
            if (!t.empty())
                break;
            out.pieces.pop_back();
        }
        auto metrics = [&](FontSystem::Face face, bool bold) {
            if (TTF_Font* f = fonts_.available(face) ? fonts_.Font(face, bold, pixelSize) : nullptr) {
                out.ascent = std::max(out.ascent, TTF_FontAscent(f));
                out.descent = std::max(out.descent, -TTF_FontDescent(f));
                // The Devanagari and Gujarati faces keep a deep room below the baseline for stacked
                // conjuncts and vowel signs that most words never reach, so a line of them, centred
                // on the font's box, reads high beside Latin text. Such a line is lowered by half
                // of three quarters of that room: its ink then centres as a Latin line's does.
                if (face == FontSystem::Face::Devanagari || face == FontSystem::Face::Gujarati)
                    out.lowered = std::max(out.lowered, 0.375f * static_cast<float>(-TTF_FontDescent(f)));
            }
        };
        metrics(out.pieces.empty() ? primary : out.pieces.front().face, style.bold);
        for (auto& p : out.pieces) {
            TTF_Font* f = fonts_.available(p.face) ? fonts_.Font(p.face, p.bold, pixelSize) : nullptr;
            p.width = fonts_.Width(p.face, p.bold, pixelSize, p.text);
            p.height = f ? TTF_FontHeight(f) : 0;
            metrics(p.face, p.bold);
            out.width += p.width;
        }
        outs.push_back(std::move(out));
    }
    float total = 0;
    std::vector<float> heights;
    for (auto& o : outs) {
        float h = (o.ascent + o.descent) * style.lineSpacing;
        heights.push_back(h);
        total += h;
        block.width = std::max(block.width, static_cast<float>(o.width));
    }
    block.height = total;
    int row = Row(style.alignment), column = Column(style.alignment);
    float y = row == 0 ? margin : row == 1 ? (boxHeight - total) / 2 : boxHeight - margin - total;
    for (size_t l = 0; l < outs.size(); ++l) {
        LineOut& o = outs[l];
        float x = column == 0 ? margin : column == 1 ? (boxWidth - o.width) / 2 : boxWidth - margin - o.width;
        float baseline = y + (heights[l] - (o.ascent + o.descent)) / 2 + o.ascent + o.lowered;
        for (auto& p : o.pieces) {
            TTF_Font* f = fonts_.available(p.face) ? fonts_.Font(p.face, p.bold, pixelSize) : nullptr;
            p.x = std::round(x);
            p.y = std::round(baseline - (f ? TTF_FontAscent(f) : 0));
            x += p.width;
            if (fonts_.available(p.face) && !p.text.empty())
                block.pieces.push_back(std::move(p));
        }
        y += heights[l];
    }
    *fits = !overflow && total <= boxHeight + 0.5f;
    if (style.bestFit) {
        // What must fit is the ink, not the font's line box: Devanagari and Gujarati keep deep room
        // above and below that most words never use, and their marks may reach past it.
        block.ink = Ink(block);
        block.inkKnown = true;
        // Ink that pokes out on one side while the other has room is moved in, as little as it
        // takes: marks far below the line (or a tall Latin capital beside them) then fit.
        auto nudge = [](float lo, float hi, float min, float max) {
            if (hi - lo > max - min)
                return 0.0f;
            return lo < min ? min - lo : hi > max ? max - hi : 0.0f;
        };
        if (!block.ink.empty) {
            float dx = nudge(block.ink.x0, block.ink.x1, margin, boxWidth - margin);
            float dy = nudge(block.ink.y0, block.ink.y1, margin, boxHeight - margin);
            if (dx != 0 || dy != 0) {
                dx = std::round(dx);
                dy = std::round(dy);
                for (TextPiece& p : block.pieces) {
                    p.x += dx;
                    p.y += dy;
                }
                block.ink = {block.ink.x0 + dx, block.ink.y0 + dy, block.ink.x1 + dx, block.ink.y1 + dy,
                             false};
            }
        }
        if (!block.ink.empty)
            *fits = !overflow && block.ink.x0 >= margin - 0.5f && block.ink.y0 >= margin - 0.5f &&
                    block.ink.x1 <= boxWidth - margin + 0.5f && block.ink.y1 <= boxHeight - margin + 0.5f;
    }
    return block;
}

}  // namespace engine
