#include "engine/sdl/SpriteShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using engine::SpriteShape;

// A w x h picture (alpha in the low byte) whose pixel (x, y) has the alpha `alpha` gives.
template <class F>
std::vector<uint32_t> Picture(int w, int h, F alpha) {
    std::vector<uint32_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.push_back(0x80808000u | static_cast<uint32_t>(alpha(x, y)));
    return px;
}

// The farthest pixel corner of the disc below: the pixels next to its edge along the axes.
float DiscReach() {
    float best = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            float dx = x + 0.5f - 50, dy = y + 0.5f - 50;
            if (dx * dx + dy * dy < 40 * 40)
                best = std::max(best, std::hypot(std::fabs(dx) + 0.5f, std::fabs(dy) + 0.5f));
        }
    return best;
}

TEST(SpriteShapeTest, ReachAndOpaquePartOfTypicalPictures) {
    struct Case {
        const char* name;
        int w, h;
        std::function<int(int, int)> alpha;
        float reach;
        int inset;
    };
    auto disc = [](int x, int y) {
        float dx = x + 0.5f - 50, dy = y + 0.5f - 50;
        return dx * dx + dy * dy < 40 * 40 ? 255 : 0;
    };
    const Case cases[] = {
        {"opaque", 40, 30, [](int, int) { return 255; }, 25, 0},
        // A disc of radius 40 in a 100 px square: its corners' pixels reach a pixel's diagonal
        // further; the opaque part is the middle square inside it (inset 50 - 40 / sqrt(2)).
        {"disc", 100, 100, disc, DiscReach(), 22},
        {"soft rim", 20, 20,
         [](int x, int y) {
             return std::min({x, y, 19 - x, 19 - y}) < 2 ? 100 : 255;
         },
         14.15f, 2},
        {"ring", 20, 20,
         [](int x, int y) {
             return std::min({x, y, 19 - x, 19 - y}) < 3 ? 255 : 0;
         },
         14.15f, -1},
        {"clear", 8, 8, [](int, int) { return 0; }, 0, -1},
        {"one corner pixel", 10, 10, [](int x, int y) { return x == 0 && y == 0 ? 1 : 0; }, 7.08f, -1},
        // A see-through pixel deep in a lower row, once the rim's inset was found higher up.
        {"soft rim, hole low in the middle", 20, 20,
         [](int x, int y) {
             return std::min({x, y, 19 - x, 19 - y}) < 1 || (x == 10 && y == 15) ? 100 : 255;
         },
         14.15f, 5},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> px = Picture(c.w, c.h, c.alpha);
        SpriteShape shape = SpriteShape::Of(px.data(), c.w, c.h);
        EXPECT_NEAR(shape.reach, c.reach, 0.01f) << c.name;
        EXPECT_EQ(shape.opaqueInset, c.inset) << c.name;
    }
}

TEST(SpriteShapeTest, BoxesOfACopy) {
    SpriteShape shape{10, 3};
    // Scaled twice, a reach of 10 goes 25 pixels out (the sampling's and the pixels' margins).
    EXPECT_EQ(shape.ReachBox(100, 50, 2), (engine::FrameDamage::Box{75, 25, 125, 75}));
    EXPECT_EQ(shape.OpaqueCore({10, 20, 30, 40}), (engine::FrameDamage::Box{13, 23, 27, 37}));
    EXPECT_TRUE(shape.OpaqueCore({10, 20, 15, 40}).empty());
    EXPECT_TRUE((SpriteShape{10, -1}).OpaqueCore({0, 0, 100, 100}).empty());
    // Beyond finite numbers the box is the whole plane.
    engine::FrameDamage::Box all = shape.ReachBox(NAN, 0, 1);
    EXPECT_TRUE(all.Contains({-1000000, -1000000, 1000000, 1000000}));
    EXPECT_TRUE(shape.ReachBox(0, 0, INFINITY).Contains({-1000000, -1000000, 1000000, 1000000}));
}

}  // namespace
