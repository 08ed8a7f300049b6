#include "engine/sdl/TurnedPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::TurnedPicture;

// A 4 x 2 opaque source with a different colour in every pixel.
std::vector<uint32_t> Source() {
    std::vector<uint32_t> px;
    for (uint32_t i = 0; i < 8; ++i)
        px.push_back(0xff000000u | (i * 30) << 16 | (200 - i * 20) << 8 | (i * 7));
    return px;
}

uint32_t At(const TurnedPicture& t, int x, int y) {
    return t.pixels[static_cast<size_t>(y - t.top) * t.width + (x - t.left)];
}

TEST(TurnedPictureTest, AQuarterTurnMovesEveryPixelWhereItBelongs) {
    std::vector<uint32_t> src = Source();
    TurnedPicture t = TurnedPicture::Paint({src.data(), 4, 0, 0, 4, 2}, {0, 0, 4, 2, 90, false});
    // Turned clockwise about a pixel corner: 2 wide (x -1..0) and 4 high (y -2..1).
    ASSERT_LE(t.left, -1);
    ASSERT_GE(t.left + t.width, 1);
    for (int y = -2; y < 2; ++y) {
        EXPECT_EQ(At(t, 0, y), src[static_cast<size_t>(y + 2)]) << y;  // the top row runs down the right
        EXPECT_EQ(At(t, -1, y), src[static_cast<size_t>(4 + y + 2)]) << y;
    }
    EXPECT_EQ(At(t, 1, 0), 0u);  // outside: clear
    EXPECT_EQ(At(t, 0, 2), 0u);
    // Mirrored, the rows swap sides.
    TurnedPicture m = TurnedPicture::Paint({src.data(), 4, 0, 0, 4, 2}, {0, 0, 4, 2, 90, true});
    EXPECT_EQ(At(m, 0, -2), src[3]);
}

TEST(TurnedPictureTest, ASlightTurnKeepsTheMiddleAndSoftensTheEdges) {
    std::vector<uint32_t> src(40 * 60, 0xff336699u);
    TurnedPicture t = TurnedPicture::Paint({src.data(), 40, 0, 0, 40, 60}, {0.5f, 0.5f, 40, 60, 7, false});
    EXPECT_EQ(At(t, 0, 0), 0xff336699u);
    int partial = 0;
    for (uint32_t p : t.pixels) {
        uint32_t a = p >> 24;
        partial += a > 0 && a < 255;
        if (a > 0) {
            EXPECT_EQ(p & 0xffffffu, 0x336699u);  // a soft edge keeps its colour
        }
    }
    EXPECT_GT(partial, 100);
}

TEST(TurnedPictureTest, NothingForABadQuad) {
    std::vector<uint32_t> src = Source();
    EXPECT_EQ(TurnedPicture::Paint({src.data(), 4, 0, 0, 4, 2}, {0, 0, 0, 2, 10, false}).width, 0);
    EXPECT_EQ(TurnedPicture::Paint({src.data(), 4, 0, 0, 4, 2}, {0, 0, 4, 2, NAN, false}).width, 0);
    EXPECT_EQ(TurnedPicture::Paint({src.data(), 4, 0, 0, 4, 2}, {0, 0, 1e9f, 2, 10, false}).width, 0);
    EXPECT_EQ(TurnedPicture::Paint({nullptr, 4, 0, 0, 4, 2}, {0, 0, 4, 2, 10, false}).width, 0);
}

}  // namespace
