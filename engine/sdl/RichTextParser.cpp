/*
 * Turns marked-up text into runs of one colour and weight in a single pass from left to right.
 * Parse gathers characters in a pending buffer, and a recognised tag flushes that buffer under the
 * style in force before changing it. Open colours sit on a stack whose bottom is the base colour,
 * while bold is a depth count, so the two kinds of tag need not close in order. ParseColor reads a
 * colour tag's value, and its failure leaves the tag in the text.
 */
#include "engine/sdl/RichTextParser.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

constexpr std::array<NamedColor, 22> kNamed{{
    {"red", 0xff0000},   {"green", 0x008000},     {"orange", 0xffa500},  {"yellow", 0xffff00},
    {"white", 0xffffff}, {"black", 0x000000},     {"blue", 0x0000ff},    {"cyan", 0x00ffff},
    {"aqua", 0x00ffff},  {"magenta", 0xff00ff},   {"fuchsia", 0xff00ff}, {"grey", 0x808080},
    {"gray", 0x808080},  {"lime", 0x00ff00},      {"maroon", 0x800000},  {"navy", 0x000080},
    {"olive", 0x808000}, {"purple", 0x800080},    {"silver", 0xc0c0c0},  {"teal", 0x008080},
    {"brown", 0xa52a2a}, {"lightblue", 0xadd8e6},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<Color> RichTextParser::ParseColor(std::string_view value) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8)
            return std::nullopt;
        uint32_t v = 0;
        for (char c : hex) {
            int d = HexDigit(c);
            if (d < 0)
                return std::nullopt;
            v = (v << 4) | static_cast<uint32_t>(d);
        }
        // Six digits get an opaque alpha, so both forms share one layout: ff8000 becomes ff8000ff
        // and splits into 255, 128, 0, 255.
        if (hex.size() == 6)
            v = (v << 8) | 0xff;
        return Color::Rgba8(v >> 24, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
    }
    for (const auto& n : kNamed)
        if (EqualsIgnoreCase(n.name, value))
            return Color::Rgba8(n.rgb >> 16, (n.rgb >> 8) & 0xff, n.rgb & 0xff);
    return std::nullopt;
}

std::vector<RichSpan> RichTextParser::Parse(std::string_view text, Color base, bool bold, bool richText) {
    std::vector<RichSpan> spans;
    std::vector<Color> colors{base};
    int boldDepth = 0;
    std::string pending;
    // Must run before a style change, since it stamps the current style on the pending text.
    // Neighbours of equal style are merged, so an empty bold pair between two letters still leaves
    // one span.
    auto flush = [&] {
        if (pending.empty())
            return;
        RichSpan span{std::move(pending), colors.back(), bold || boldDepth > 0};
        // A moved-from string has an unspecified value, so it is cleared before reuse.
        pending.clear();
        if (!spans.empty() && spans.back().color == span.color && spans.back().bold == span.bold)
            spans.back().text += span.text;
        else
            spans.push_back(std::move(span));
    };
    if (!richText) {
        pending = std::string(text);
        flush();
        return spans;
    }
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (EqualsIgnoreCase(tag, "b")) {
                    flush();
                    ++boldDepth;
                } else if (EqualsIgnoreCase(tag, "/b")) {
                    flush();
                    if (boldDepth > 0)
                        --boldDepth;
                } else if (EqualsIgnoreCase(tag, "/color")) {
                    flush();
                    // The base colour is never popped, which keeps colors.back() valid after
                    // surplus closing tags.
                    if (colors.size() > 1)
                        colors.pop_back();
                } else if (tag.size() > 6 && EqualsIgnoreCase(tag.substr(0, 6), "color=")) {
                    if (auto c = ParseColor(tag.substr(6))) {
                        flush();
                        // Scaled by the base alpha, not by the enclosing colour's, so nested tags
                        // do not fade twice.
                        c->a *= base.a;
                        colors.push_back(*c);
                    } else {
                        handled = false;
                    }
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character becomes text and the scan resumes right after it, so a valid tag
        // directly behind a stray '<' is still found.
        pending += text[i++];
    }
    flush();
    return spans;
}

}  // namespace engine
