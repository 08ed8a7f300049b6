#include "engine/sdl/TurnedPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(TurnedPictureTest, ADraftTakesTheNearestPixelAndIsCutToWhatItPaints) {
    // A quarter turn lands every pixel centre on a source pixel's centre: the draft is exact.
    std::vector<uint32_t> src = Source();
    TurnedPicture exact = TurnedPicture::Paint({src.data(), 4, 0, 0, 4, 2}, {0, 0, 4, 2, 90, false});
    TurnedPicture draft = TurnedPicture::Paint({src.data(), 4, 0, 0, 4, 2}, {0, 0, 4, 2, 90, false, true});
    EXPECT_EQ(draft.left, -1);
    EXPECT_EQ(draft.top, -2);
    ASSERT_EQ(draft.width, 2);
    ASSERT_EQ(draft.height, 4);
    for (int y = -2; y < 2; ++y)
        for (int x = -1; x < 1; ++x)
            EXPECT_EQ(At(draft, x, y), At(exact, x, y)) << x << "," << y;
    // A picture clear round a 4 x 4 middle, turned slightly: only about the middle is kept, and
    // every pixel is one of the source's.
    std::vector<uint32_t> framed(20 * 20, 0);
    for (int y = 8; y < 12; ++y)
        for (int x = 8; x < 12; ++x)
            framed[static_cast<size_t>(y) * 20 + x] = 0xff102030u + static_cast<uint32_t>(x * 20 + y);
    TurnedPicture t =
        TurnedPicture::Paint({framed.data(), 20, 0, 0, 20, 20}, {0.5f, 0.5f, 20, 20, 10, false, true});
    EXPECT_LE(t.width, 6);
    EXPECT_LE(t.height, 6);
    for (uint32_t p : t.pixels)
        EXPECT_TRUE(p == 0 || std::find(framed.begin(), framed.end(), p) != framed.end());
    // Told how far the painted middle reaches, the draft works on less and comes out the same.
    TurnedPicture near =
        TurnedPicture::Paint({framed.data(), 20, 0, 0, 20, 20}, {0.5f, 0.5f, 20, 20, 10, false, true, 2.9f});
    EXPECT_EQ(near.left, t.left);
    EXPECT_EQ(near.top, t.top);
    EXPECT_EQ(near.width, t.width);
    EXPECT_EQ(near.pixels, t.pixels);
    // Nothing painted: nothing kept.
    std::vector<uint32_t> clear(16, 0);
    EXPECT_EQ(TurnedPicture::Paint({clear.data(), 4, 0, 0, 4, 4}, {0, 0, 4, 4, 30, false, true}).width, 0);
}

}  // namespace
