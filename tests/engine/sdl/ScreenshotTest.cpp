/*
 * Renders small scenes offscreen and reads pixels back to check placement, letterboxing, drawing
 * order, fading, rotation, fills, sprites, text and saving. SetUp makes a root canvas, the tests
 * add objects under it, and Shot steps the scene once before rendering it. Object positions are
 * offsets from the parent's centre with y upwards, while pixels count from the top-left with y
 * downwards. Places where nothing is drawn stay black, which the checks for absence rely on.
 */
#include "engine/headless/Screenshot.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/media/SpriteRegistry.h"
#include "engine/sdl/PictureCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Picture;
using engine::Screenshot;

// Pixels hold red, green, blue and alpha from the high byte down, so the shift drops alpha and
// leaves 0xRRGGBB.
uint32_t Rgb(const Picture& p, int x, int y) {
    return p.at(x, y) >> 8;
}

// A scene of a canvas with plain coloured images; looks are checked pixel by pixel.
class ScreenshotTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        canvas = engine::Canvas::CreateRoot("Canvas");
    }
    engine::Image* AddImage(GameObject* parent, engine::Vec2 offset, engine::Vec2 size, Color color) {
        GameObject* g = GameObject::Create("Image", parent);
        g->transform().localPosition = offset;
        g->transform().SetSize(size);
        auto* image = g->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }
    Picture Shot(int w = 1280, int h = 720) {
        Step();
        Picture p;
        std::string error;
        // An ASSERT would not compile here, because it returns without a value; after a failed
        // render the test goes on with whatever p holds.
        EXPECT_TRUE(Screenshot::Render(&p, w, h, &error)) << error;
        return p;
    }
    GameObject* canvas = nullptr;
};

TEST_F(ScreenshotTest, ImagesShowTheirColourWhereTheyArePlaced) {
    // Centre of the canvas is (640, 360); 400 left and 200 up is pixel (240, 160) from the top-left.
    AddImage(canvas, {-400, 200}, {100, 100}, Color::Rgba8(255, 0, 0));
    AddImage(canvas, {300, -200}, {60, 40}, Color::Rgba8(0, 0, 255));
    Picture p = Shot();
    ASSERT_EQ(p.width(), 1280);
    ASSERT_EQ(p.height(), 720);
    EXPECT_EQ(Rgb(p, 240, 160), 0xff0000u);
    // The square covers x 190 to 290 and y 110 to 210, so this pixel is 5 inside both edges.
    EXPECT_EQ(Rgb(p, 195, 115), 0xff0000u);  // just inside the top-left corner
    EXPECT_EQ(Rgb(p, 185, 160), 0x000000u);  // just outside
    EXPECT_EQ(Rgb(p, 940, 560), 0x0000ffu);
    EXPECT_EQ(Rgb(p, 640, 360), 0x000000u);
}

TEST_F(ScreenshotTest, ASmallerOutputLetterboxesTheCanvas) {
    AddImage(canvas, {0, 0}, {1280, 720}, Color::Rgba8(0, 255, 0));
    // 640 x 480: scale 0.5, the canvas is 640 x 360 with bars of 60 above and below.
    Picture p = Shot(640, 480);
    EXPECT_EQ(Rgb(p, 320, 240), 0x00ff00u);
    // The upper bar ends at row 60, so row 62 is already canvas. The canvas ends at row 420, which
    // puts row 450 in the lower bar.
    EXPECT_EQ(Rgb(p, 5, 62), 0x00ff00u);
    EXPECT_EQ(Rgb(p, 320, 30), 0x000000u);
    EXPECT_EQ(Rgb(p, 320, 450), 0x000000u);
}

TEST_F(ScreenshotTest, LaterSiblingsDrawOnTopAndCanvasGroupsFade) {
    AddImage(canvas, {0, 0}, {400, 400}, Color::Rgba8(255, 255, 255));
    GameObject* group = GameObject::Create("Group", canvas);
    group->transform().SetSize({400, 400});
    group->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    AddImage(group, {0, 0}, {100, 100}, Color::Rgba8(0, 0, 0));
    AddImage(canvas, {150, 0}, {50, 50}, Color::Rgba8(255, 0, 0));
    Picture p = Shot();
    uint32_t grey = Rgb(p, 640, 360);
    // Black at half opacity over white gives 255 x 0.5 = 127.5; the tolerance covers rounding.
    EXPECT_NEAR(static_cast<int>(grey >> 16), 128, 2);
    // The red image spans x 765 to 815, over the white square that reaches 840. It is a child of
    // the canvas and not of the group, so it keeps its full colour.
    EXPECT_EQ(Rgb(p, 790, 360), 0xff0000u);
    EXPECT_EQ(Rgb(p, 500, 250), 0xffffffu);
}

TEST_F(ScreenshotTest, RotationTurnsTheRect) {
    auto* bar = AddImage(canvas, {0, 0}, {200, 20}, Color::Rgba8(255, 255, 0));
    bar->transform().localEulerAngles = {0, 0, 90};
    Picture p = Shot();
    // After the turn the bar reaches 100 up and down but only 10 to each side. Unturned, both
    // results would be the other way round.
    EXPECT_EQ(Rgb(p, 640, 360 - 80), 0xffff00u);
    EXPECT_EQ(Rgb(p, 640 + 80, 360), 0x000000u);
}

TEST_F(ScreenshotTest, HorizontalFillShowsTheLeftShare) {
    auto* image = AddImage(canvas, {0, 0}, {200, 100}, Color::Rgba8(255, 255, 255));
    image->fillMethod = engine::Image::FillMethod::Horizontal;
    image->fillAmount = 0.25f;
    Picture p = Shot();
    // The image starts at x 540 and a quarter of its 200 width is 50, so the fill ends at 590,
    // between the two pixels checked.
    EXPECT_EQ(Rgb(p, 540 + 20, 360), 0xffffffu);
    EXPECT_EQ(Rgb(p, 540 + 100, 360), 0x000000u);
}

TEST_F(ScreenshotTest, RasterSpritesArePaintedAtTheirScreenSize) {
    std::vector<std::pair<int, int>> asked;
    engine::SpriteRegistry::Get().RegisterRaster("test_checker", [&](int, int w, int h) {
        asked.emplace_back(w, h);
        return Picture(w, h, 0x336699ffu);
    });
    auto* image = AddImage(canvas, {0, 0}, {88, 132}, Color::White());
    image->sprite = {"test_checker", 0, 88, 132};
    Picture p = Shot(640, 360);
    ASSERT_FALSE(asked.empty());
    // This output halves the canvas, so 88 x 132 units become 44 x 66 pixels. Only the last
    // request is compared, so earlier requests for other sizes would not fail the test.
    EXPECT_EQ(asked.back(), std::make_pair(44, 66));
    EXPECT_EQ(Rgb(p, 320, 180), 0x336699u);
}

TEST_F(ScreenshotTest, TextIsDrawnInsideItsRect) {
    GameObject* g = GameObject::Create("Label", canvas);
    g->transform().SetSize({400, 100});
    auto* text = g->AddComponent<engine::Text>();
    text->text = "Tonk <color=red>टोंक</color>";
    text->fontSize = 48;
    Picture p = Shot();
    int white = 0, red = 0, outside = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            uint32_t c = Rgb(p, x, y);
            // The 400 x 100 rect is centred on (640, 360), which gives these limits.
            bool inRect = x >= 440 && x < 840 && y >= 310 && y < 410;
            if (c != 0 && !inRect)
                ++outside;
            // Only pixels of the pure colour are counted; blended glyph edges match neither test,
            // but they do count as outside when they leave the rect.
            if (c == 0xffffffu)
                ++white;
            if (c == 0xff0000u)
                ++red;
        }
    EXPECT_GT(white, 50);
    EXPECT_GT(red, 50);
    EXPECT_EQ(outside, 0);
}

// The ink of a one-line label in a middle-aligned box sits in the middle of the box, in Latin and
// in the Indic scripts alike (their fonts keep a deep room below the baseline that most words never
// use, which once lifted every Hindi and Gujarati button label).
TEST_F(ScreenshotTest, AMiddleAlignedLabelIsCentredInEveryScript) {
    for (const char* word : {"Table", "अपनी टेबल", "તમારી ભાષા"}) {
        GameObject* g = GameObject::Create("Label", canvas);
        g->transform().SetSize({600, 120});
        auto* text = g->AddComponent<engine::Text>();
        text->text = word;
        text->fontSize = 60;
        Picture p = Shot();
        int top = -1, bottom = -1;
        // The scan goes down the rows and leaves each at its first inked pixel, so top keeps the
        // first inked row and bottom ends as the last.
        for (int y = 300; y < 420; ++y)
            for (int x = 340; x < 940; ++x)
                if (Rgb(p, x, y) != 0) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    break;
                }
        // top is still -1 when no ink was found, and there would be no middle to measure.
        ASSERT_GE(top, 0) << word;
        // The box runs from 300 to 420: its middle is 360.
        EXPECT_NEAR((top + bottom) / 2.0, 360.0, 6.0) << word << " ink " << top << " to " << bottom;
        // The labels share one canvas and one place, so this one is hidden before its ink can mix
        // with the next word's.
        g->SetActive(false);
    }
}

TEST_F(ScreenshotTest, SaveWritesAPngOfTheAskedSize) {
    AddImage(canvas, {0, 0}, {100, 100}, Color::Rgba8(255, 0, 0));
    // Save is called without Shot, so the scene has to be stepped here.
    Step();
    auto file = dataDir / "shot.png";
    std::string error;
    ASSERT_TRUE(Screenshot::Save(file.string(), 320, 180, &error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Picture back;
    ASSERT_TRUE(engine::PictureCodec::Decode(bytes, &back, &error)) << error;
    EXPECT_EQ(back.width(), 320);
    EXPECT_EQ(back.height(), 180);
    // At a quarter of the canvas size the square is 25 pixels wide, centred on this pixel.
    EXPECT_EQ(Rgb(back, 160, 90), 0xff0000u);
    // Save does not create missing directories: it returns false and fills in the error.
    EXPECT_FALSE(Screenshot::Save((dataDir / "no/such/dir/x.png").string(), 320, 180, &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
