#include "art/AppIconPainter.h"

#include <gtest/gtest.h>

namespace {

TEST(AppIconPainterTest, ASquareTileWithClearCornersAtEverySize) {
    for (int size : {32, 48, 256}) {
        engine::Picture icon = art::AppIconPainter::Paint(size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        EXPECT_EQ(icon.at(0, 0) & 0xff, 0u) << size;  // the rounded corner is clear
        EXPECT_EQ(icon.at(size / 2, size / 2) & 0xff, 0xffu) << size;
        // Felt, cards and inks: more than a handful of colours.
        EXPECT_NE(icon.at(size / 2, size / 2), icon.at(size / 10, size / 2)) << size;
    }
    EXPECT_EQ(art::AppIconPainter::Paint(100000).width(), 1024);  // a size out of range is held in
}

}  // namespace
