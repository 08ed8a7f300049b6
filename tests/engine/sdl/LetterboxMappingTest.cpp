#include "engine/sdl/LetterboxMapping.h"

#include <gtest/gtest.h>

namespace {

using engine::LetterboxMapping;
using engine::Vec2;

struct WindowCase {
    int w, h;
    float scale;
    int barX, barY;
};

class LetterboxMappingTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(LetterboxMappingTest, WholeCanvasFitsCentredAndCornersMapBothWays) {
    const WindowCase& wc = GetParam();
    LetterboxMapping m(wc.w, wc.h);
    EXPECT_FLOAT_EQ(m.scale(), wc.scale);
    auto vp = m.viewport();
    EXPECT_EQ(vp.x, wc.barX);
    EXPECT_EQ(vp.y, wc.barY);
    // The whole canvas is inside the window...
    EXPECT_GE(vp.x, 0);
    EXPECT_GE(vp.y, 0);
    EXPECT_LE(vp.x + vp.w, wc.w);
    EXPECT_LE(vp.y + vp.h, wc.h);
    // ...and touches two opposite edges (no wasted room beyond a pixel of rounding).
    EXPECT_TRUE(std::abs(vp.w - wc.w) <= 1 || std::abs(vp.h - wc.h) <= 1);
    // Canvas origin is bottom-left, window origin top-left.
    Vec2 bottomLeft = m.ToPixel({0, 0});
    EXPECT_NEAR(bottomLeft.x, wc.barX, 0.01);
    EXPECT_NEAR(bottomLeft.y, wc.barY + 720 * wc.scale, 0.01);
    Vec2 topRight = m.ToPixel({1280, 720});
    EXPECT_NEAR(topRight.x, wc.barX + 1280 * wc.scale, 0.01);
    EXPECT_NEAR(topRight.y, wc.barY, 0.01);
    for (Vec2 p : {Vec2{0, 0}, Vec2{640, 360}, Vec2{1280, 720}, Vec2{13.5f, 700}}) {
        Vec2 back = m.ToCanvas(m.ToPixel(p));
        EXPECT_NEAR(back.x, p.x, 0.01);
        EXPECT_NEAR(back.y, p.y, 0.01);
    }
    // The window's centre is the canvas's centre.
    Vec2 centre = m.ToCanvas({wc.w / 2.0f, wc.h / 2.0f});
    EXPECT_NEAR(centre.x, 640, 1 / wc.scale);
    EXPECT_NEAR(centre.y, 360, 1 / wc.scale);
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxMappingTest,
                         ::testing::Values(WindowCase{1280, 720, 1, 0, 0},      // exact
                                           WindowCase{1920, 1080, 1.5f, 0, 0},  // same shape, larger
                                           WindowCase{640, 360, 0.5f, 0, 0},    // same shape, smaller
                                           WindowCase{1280, 1024, 1, 0, 152},   // taller: bars top and bottom
                                           WindowCase{2560, 1080, 1.5f, 320,
                                                      0},  // wider: bars left and right
                                           WindowCase{720, 1280, 0.5625f, 0, 437},  // portrait
                                           WindowCase{320, 240, 0.25f, 0, 30}));

TEST(LetterboxMapping, PointsOnTheBarsAreOffTheCanvas) {
    LetterboxMapping m(2560, 1080);
    EXPECT_FALSE(m.OnCanvas({100, 500}));
    EXPECT_FALSE(m.OnCanvas({2500, 500}));
    EXPECT_TRUE(m.OnCanvas({1280, 540}));
    Vec2 left = m.ToCanvas({100, 500});
    EXPECT_LT(left.x, 0);
}

TEST(LetterboxMapping, DegenerateSizesDoNotDivideByZero) {
    LetterboxMapping m(0, 0);
    EXPECT_GT(m.scale(), 0);
    Vec2 p = m.ToCanvas({0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
