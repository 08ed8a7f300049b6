/*
 * Checks how marked-up text becomes a list of spans, each with its text, colour and bold flag.
 * Parse starts from the colour and bold flag it is given, changes them as tags open and close, and
 * returns the spans in text order. An optional last argument turns the reading of tags off.
 */
#include "engine/sdl/RichTextParser.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::RichSpan;
using engine::RichTextParser;

const Color kBase = Color::White();
const Color kRed = Color::Rgba8(255, 0, 0);
// The name "green" means half-strength green, unlike #00ff00 in the cases below.
const Color kGreen = Color::Rgba8(0, 128, 0);
const Color kOrange = Color::Rgba8(255, 165, 0);

TEST(RichTextParser, ColourTagsSplitTheTextIntoSpans) {
    auto spans = RichTextParser::Parse(
        "If You Leave Now You Will Lost Your <color=red>1000</color> Boot Chips !", kBase, false);
    ASSERT_EQ(spans.size(), 3u);
    // Spaces beside a tag belong to the text and are kept.
    EXPECT_EQ(spans[0], (RichSpan{"If You Leave Now You Will Lost Your ", kBase, false}));
    EXPECT_EQ(spans[1], (RichSpan{"1000", kRed, false}));
    EXPECT_EQ(spans[2], (RichSpan{" Boot Chips !", kBase, false}));
}

TEST(RichTextParser, NamedAndHexColoursBoldAndNesting) {
    struct Case {
        const char* text;
        std::vector<RichSpan> spans;
    };
    // A closing tag goes back to the colour outside it, so the nested case gives red, green, red.
    // Eight hex digits carry the alpha last: #0000ff80 is blue with alpha 0x80. An unknown colour
    // name leaves its opening tag in the text, yet the matching closer is still dropped.
    const Case cases[] = {
        {"<color=green>ok</color>", {{"ok", kGreen, false}}},
        {"<color=orange>o</color>", {{"o", kOrange, false}}},
        {"<color=#00ff00>g</color>", {{"g", Color::Rgba8(0, 255, 0), false}}},
        {"<color=#0000ff80>b</color>", {{"b", Color::Rgba8(0, 0, 255, 0x80), false}}},
        {"<color=\"yellow\">y</color>", {{"y", Color::Rgba8(255, 255, 0), false}}},
        {"<b>bold</b> plain", {{"bold", kBase, true}, {" plain", kBase, false}}},
        {"<color=red>r<color=green>g</color>r</color>",
         {{"r", kRed, false}, {"g", kGreen, false}, {"r", kRed, false}}},
        {"<b><color=red>x</color></b>", {{"x", kRed, true}}},
        // Unknown or broken tags stay as text; unclosed tags run to the end; stray closers do nothing.
        {"a <i>b</i>", {{"a <i>b</i>", kBase, false}}},
        {"<color=nosuch>x</color>", {{"<color=nosuch>x", kBase, false}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", kBase, false}}},
        {"x < y", {{"x < y", kBase, false}}},
        {"<color=red>open", {{"open", kRed, false}}},
        {"</color></b>text", {{"text", kBase, false}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichTextParser::Parse(c.text, kBase, false), c.spans) << c.text;
}

TEST(RichTextParser, TagAlphaIsMultipliedByTheLabelAlphaAndPlainModeKeepsTags) {
    Color faded{1, 1, 1, 0.5f};
    auto spans = RichTextParser::Parse("<color=red>r</color>", faded, false);
    ASSERT_EQ(spans.size(), 1u);
    // Named red has alpha 1, so the product is 1 x 0.5.
    EXPECT_FLOAT_EQ(spans[0].color.a, 0.5f);
    // The third argument is the starting bold flag, which reaches the span even though the tags
    // are left unread.
    auto plain = RichTextParser::Parse("<color=red>r</color>", kBase, true, false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0], (RichSpan{"<color=red>r</color>", kBase, true}));
}

}  // namespace
