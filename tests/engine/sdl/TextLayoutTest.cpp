// Word wrapping: a long paragraph stays inside its box, as drawn, in every script.
#include "engine/sdl/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::FontSystem;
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

}  // namespace
