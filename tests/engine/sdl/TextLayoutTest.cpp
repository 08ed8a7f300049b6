// Word wrapping: a long paragraph stays inside its box, as drawn, in every script; best fit keeps
// the shaped ink inside the box by its margin.
#include "engine/sdl/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::FontSystem;
using engine::TextBlock;
using engine::TextLayout;
using engine::TextStyle;

// Words measured one by one add up to less than the line they make once drawn (each rounds its
// advances off): the wrap must go by what is drawn, or a long line runs past the box's right edge.
TEST(TextLayoutTest, AWrappedParagraphStaysInsideItsBoxAsDrawn) {
    FontSystem fonts;
    std::string message;
    ASSERT_TRUE(fonts.Init(&message)) << message;
    TextLayout layout(fonts);
    struct Case {
        const char* family;
        std::string sentence;
    };
    const Case cases[] = {
        {"sans",
         "Tonk is played with one pack of 52 cards by 2 or 3 players. At the start of every round each "
         "player "
         "puts the boot value into the pot, and each is dealt 5 cards. "},
        {"devanagari",
         "टोंक 52 पत्तों की एक गड्डी से 2 या 3 खिलाड़ी खेलते हैं। हर राउंड की शुरुआत में हर खिलाड़ी बूट राशि "
         "पॉट में डालता है, और हर खिलाड़ी को 5 पत्ते बाँटे जाते हैं। "},
        {"gujarati",
         "ટોંક 52 પત્તાંની એક થપ્પીથી 2 કે 3 ખેલાડીઓ રમે છે. દરેક રાઉન્ડની શરૂઆતમાં દરેક ખેલાડી બૂટની રકમ પોટમાં "
         "મૂકે છે, અને દરેકને 5 પત્તાં વહેંચાય છે. "},
    };
    constexpr float kWidth = 1080;
    for (const Case& c : cases) {
        std::string text;
        for (int i = 0; i < 6; ++i)
            text += c.sentence;
        for (int size : {18, 21, 22, 26}) {
            TextStyle style;
            style.family = c.family;
            style.pixelSize = size;
            style.alignment = engine::Text::Alignment::UpperLeft;
            const engine::TextBlock& block = layout.Layout(text, style, kWidth, 4000);
            ASSERT_FALSE(block.pieces.empty());
            for (const engine::TextPiece& p : block.pieces)
                EXPECT_LE(p.x + static_cast<float>(p.width), kWidth + 0.5f)
                    << c.family << " " << size << ": " << p.text;
        }
    }
}

class BestFitLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string message;
        ASSERT_TRUE(fonts.Init(&message)) << message;
    }
    engine::FontSystem fonts;
    TextLayout layout{fonts};
};

// Best fit shrinks a label until its shaped ink, the vowel signs below the line and the marks above
// it included, keeps the margin inside the box: measured by the pictures the pieces are drawn as.
TEST_F(BestFitLayoutTest, BestFitKeepsTheShapedInkInsideTheBoxByTheMargin) {
    struct Case {
        const char* text;
        const char* family;
        float w, h;
    };
    const Case cases[] = {
        {"पत्ता उठाएँ", "devanagari", 150, 40}, {"ग्रुप बनाएँ", "devanagari", 150, 40},
        {"પત્તું ઉપાડો", "gujarati", 150, 40},   {"અહીં ઉમેરો", "gujarati", 84, 28},
        {"उपलब्धियाँ", "devanagari", 150, 40},  {"Add here", "sans", 84, 28},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.family = c.family;
        style.pixelSize = 40;
        style.bestFit = true;
        style.inkMargin = 4;
        const TextBlock& block = layout.Layout(c.text, style, c.w, c.h);
        engine::InkBox ink = layout.Ink(block);
        ASSERT_FALSE(ink.empty) << c.text;
        EXPECT_GE(ink.x0, 3.5f) << c.text;
        EXPECT_GE(ink.y0, 3.5f) << c.text;
        EXPECT_LE(ink.x1, c.w - 3.5f) << c.text;
        EXPECT_LE(ink.y1, c.h - 3.5f) << c.text;
        EXPECT_LT(block.pixelSize, 40) << c.text;
    }
}

// A long text wraps inside the margin and shrinks only as far as its lines need.
TEST_F(BestFitLayoutTest, AWrappedTextFitsItsBoxAtTheLargestSizeThatFits) {
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "<b>Heading</b>\nA line of words that wraps once or twice across the width of the box.\n";
    TextStyle style;
    style.pixelSize = 21;
    style.bestFit = true;
    style.inkMargin = 4;
    style.alignment = engine::Text::Alignment::UpperLeft;
    const TextBlock& block = layout.Layout(text, style, 1080, 560);
    engine::InkBox ink = layout.Ink(block);
    EXPECT_LE(ink.y1, 556.5f);
    EXPECT_GE(ink.x0, 3.5f);
    EXPECT_LE(ink.x1, 1076.5f);
    EXPECT_GE(block.pixelSize, 14);
}

}  // namespace
