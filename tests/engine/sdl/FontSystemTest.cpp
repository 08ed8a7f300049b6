#include "engine/sdl/FontSystem.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using engine::FontSystem;
using Face = engine::FontSystem::Face;

class FontSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string message;
        // A fatal failure here keeps the test body from running, so a font problem is reported by
        // its message and not by wrong runs or widths.
        ASSERT_TRUE(fonts.Init(&message)) << message;
    }
    FontSystem fonts;
};

TEST_F(FontSystemTest, TextIsCutIntoRunsByScriptAndGlyphs) {
    struct Case {
        const char* text;
        Face primary;
        std::vector<FontSystem::Run> runs;
    };
    const Case cases[] = {
        {"Tonk", Face::Sans, {{Face::Sans, "Tonk"}}},
        {"टोंक खेलें", Face::Sans, {{Face::Devanagari, "टोंक खेलें"}}},
        {"ટોંક રમો", Face::Sans, {{Face::Gujarati, "ટોંક રમો"}}},
        // Only what the label's font lacks falls back: the space after a suit is the label's own.
        {"10♣ A♥",
         Face::Sans,
         {{Face::Sans, "10"}, {Face::Symbols, "♣"}, {Face::Sans, " A"}, {Face::Symbols, "♥"}}},
        // A line break chooses no font; the digits after a fallback run are the label's font's.
        {"photo.png\n800 × 600",
         Face::Devanagari,
         {{Face::Sans, "photo.png\n"}, {Face::Devanagari, "800 × 600"}}},
        {"800 × 600", Face::Sans, {{Face::Sans, "800 × 600"}}},
        {"Play टोंक!", Face::Sans, {{Face::Sans, "Play "}, {Face::Devanagari, "टोंक!"}}},
        {"", Face::Sans, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fonts.Split(c.text, c.primary), c.runs) << c.text;
}

TEST_F(FontSystemTest, DevanagariIsShapedIntoFewerGlyphsThanCodePoints) {
    // With the script set, the vowel signs join their consonants: the shaped width of the word is
    // less than the sum of its letters drawn one by one.
    std::string word = "खेलें";
    int whole = fonts.Width(Face::Devanagari, false, 40, word);
    int parts = 0;
    for (const char* piece : {"ख", "े", "ल", "े", "ं"})
        parts += fonts.Width(Face::Devanagari, false, 40, piece);
    // Without this, a width of 0 for the whole word would satisfy the next check.
    EXPECT_GT(whole, 0);
    EXPECT_LT(whole, parts);
}

TEST_F(FontSystemTest, ARunDrawnForItsInkIsHandedOverOnceAsItWouldBeDrawn) {
    EXPECT_EQ(fonts.TakeDrawn(Face::Sans, true, 30, "Play"), nullptr);  // never measured
    FontSystem::Ink ink = fonts.InkOf(Face::Sans, true, 30, "Play");
    EXPECT_EQ(fonts.TakeDrawn(Face::Sans, false, 30, "Play"), nullptr);  // another weight
    EXPECT_EQ(fonts.TakeDrawn(Face::Sans, true, 31, "Play"), nullptr);   // another size
    SDL_Surface* drawn = fonts.TakeDrawn(Face::Sans, true, 30, "Play");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(fonts.TakeDrawn(Face::Sans, true, 30, "Play"), nullptr);  // handed over once
    // The same pixels as the run drawn anew, in the format a software texture takes.
    SDL_Surface* own = TTF_RenderUTF8_Blended(fonts.Font(Face::Sans, true, 30), "Play", {255, 255, 255, 255});
    ASSERT_NE(own, nullptr);
    SDL_Surface* fresh = SDL_ConvertSurfaceFormat(own, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(drawn->format->format, static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888));
    ASSERT_EQ(drawn->w, fresh->w);
    ASSERT_EQ(drawn->h, fresh->h);
    EXPECT_EQ(ink.w, drawn->w);
    for (int y = 0; y < drawn->h; ++y)
        ASSERT_EQ(std::memcmp(static_cast<uint8_t*>(drawn->pixels) + static_cast<size_t>(y) * drawn->pitch,
                              static_cast<uint8_t*>(fresh->pixels) + static_cast<size_t>(y) * fresh->pitch,
                              static_cast<size_t>(drawn->w) * 4),
                  0)
            << "row " << y;
    SDL_FreeSurface(drawn);
    SDL_FreeSurface(fresh);
    SDL_FreeSurface(own);
    // Measured again, the ink is known and nothing is drawn; a new run is let go with the frame.
    fonts.InkOf(Face::Sans, true, 30, "Play");
    EXPECT_EQ(fonts.TakeDrawn(Face::Sans, true, 30, "Play"), nullptr);
    fonts.InkOf(Face::Sans, true, 30, "Knock");
    fonts.DropDrawn();
    EXPECT_EQ(fonts.TakeDrawn(Face::Sans, true, 30, "Knock"), nullptr);
}

TEST(FontSystemMissing, AMissingFontNamesThePackageAndDoesNotStopTheOthers) {
    FontSystem good;
    ASSERT_TRUE(good.Init(nullptr));
    FontSystem::Files files = good.files();
    files[static_cast<int>(Face::Devanagari)] = {"/nonexistent/NotoSansDevanagari-Regular.ttf", ""};
    // files is a copy, so the first instance can be shut down before the second starts.
    good.Shutdown();

    FontSystem fonts;
    std::string message;
    EXPECT_FALSE(fonts.InitWithFiles(files, &message));
    EXPECT_NE(message.find("Noto Sans Devanagari"), std::string::npos) << message;
    EXPECT_NE(message.find("fonts-noto-core"), std::string::npos) << message;
    EXPECT_EQ(message.find("Gujarati"), std::string::npos) << message;
    EXPECT_FALSE(fonts.available(Face::Devanagari));
    EXPECT_TRUE(fonts.available(Face::Sans));
    EXPECT_EQ(fonts.Width(Face::Devanagari, false, 20, "टोंक"), 0);
    EXPECT_GT(fonts.Width(Face::Sans, false, 20, "Tonk"), 0);
}

// Two font systems in one program (the window's and the offscreen renderer's): shutting one down
// must leave the other's open fonts working.
TEST(FontSystemTwo, ShuttingOneDownLeavesTheOthersFontsOpen) {
    FontSystem kept;
    ASSERT_TRUE(kept.Init(nullptr));
    EXPECT_GT(kept.Width(Face::Sans, false, 20, "Tonk"), 0);
    {
        FontSystem other;
        ASSERT_TRUE(other.Init(nullptr));
        EXPECT_GT(other.Width(Face::Sans, false, 24, "37"), 0);
        other.Shutdown();
    }
    EXPECT_EQ(kept.Split("37", Face::Sans).size(), 1u);
    EXPECT_GT(kept.Width(Face::Sans, false, 20, "Tonk 37"), 0);
}

}  // namespace
