/*
 * Checks PngWriter's checksums, its encoded bytes and the cases it refuses. The encoding test has
 * a small reader of its own: it walks the chunks, gathers the IDAT bytes, unpacks the zlib stream
 * and compares each pixel with the source. That reader knows only stored blocks and filter type 0,
 * so an encoder that compressed or filtered would need a fuller one here.
 */
#include "art/PngWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using art::PngWriter;

// Reads four bytes, highest first, as PNG stores its numbers. The caller must make sure that at +
// 3 is inside b.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

TEST(PngWriterTest, ChecksumsMatchTheirStandardCheckValues) {
    const std::string digits = "123456789", wiki = "Wikipedia";
    EXPECT_EQ(PngWriter::Crc32(reinterpret_cast<const uint8_t*>(digits.data()), digits.size()), 0xCBF43926u);
    EXPECT_EQ(PngWriter::Adler32(reinterpret_cast<const uint8_t*>(wiki.data()), wiki.size()), 0x11E60398u);
}

// Walks the chunks, checks every CRC, and inflates the stored blocks back into scanlines.
TEST(PngWriterTest, EncodesAPictureThatDecodesBackToTheSamePixels) {
    // Large enough to need more than one stored block.
    engine::Picture pic(200, 120);
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            pic.set(x, y, static_cast<uint32_t>(x * 0x01020304u + y * 0x10203u) | 0x80u);
    auto png = PngWriter::Encode(pic);
    const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    ASSERT_GT(png.size(), 8u);
    ASSERT_EQ(std::memcmp(png.data(), sig, 8), 0);
    std::vector<uint8_t> idat;
    std::vector<std::string> order;
    for (size_t at = 8; at < png.size();) {
        uint32_t len = Be32(png, at);
        std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
        order.push_back(type);
        // The CRC covers the type and the data but not the length field, hence len + 4 bytes from
        // at + 4. It is stored right behind the data.
        EXPECT_EQ(PngWriter::Crc32(png.data() + at + 4, len + 4), Be32(png, at + 8 + len)) << type;
        if (type == "IHDR") {
            EXPECT_EQ(Be32(png, at + 8), 200u);
            EXPECT_EQ(Be32(png, at + 12), 120u);
            // Bit depth 8 and colour type 6, which is RGBA: four bytes a pixel.
            EXPECT_EQ(png[at + 16], 8);
            EXPECT_EQ(png[at + 17], 6);
        }
        if (type == "IDAT")
            idat.insert(idat.end(), png.begin() + static_cast<long>(at) + 8,
                        png.begin() + static_cast<long>(at + 8 + len));
        if (type == "IEND") {
            // IEND has no data, so its CRC follows the type directly and is the same in every PNG.
            EXPECT_EQ(Be32(png, at + 8), 0xAE426082u);
        }
        // Length, type and CRC take 4 bytes each, which makes 12 around the data.
        at += 12 + len;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    ASSERT_GE(idat.size(), 6u);
    // A zlib stream opens with two bytes that, read as one big-endian number, must be a multiple
    // of 31.
    EXPECT_EQ((idat[0] * 256 + idat[1]) % 31, 0);
    std::vector<uint8_t> raw;
    size_t at = 2;
    int blocks = 0;
    for (bool last = false; !last;) {
        // A stored block has one byte whose lowest bit marks the last block, then the length, low
        // byte first, and its complement: 5 bytes before the data.
        last = idat[at] & 1;
        size_t n = idat[at + 1] | idat[at + 2] << 8;
        EXPECT_EQ(n ^ 0xffff, static_cast<size_t>(idat[at + 3] | idat[at + 4] << 8));
        raw.insert(raw.end(), idat.begin() + static_cast<long>(at) + 5,
                   idat.begin() + static_cast<long>(at + 5 + n));
        at += 5 + n;
        ++blocks;
    }
    EXPECT_GT(blocks, 1);
    // Each row is a filter byte and 800 bytes of pixels, so 120 * 801 = 96120 bytes. A stored
    // block holds at most 65535, hence the demand for more than one.
    ASSERT_EQ(raw.size(), 120u * (200 * 4 + 1));
    // After the loop, at stands just behind the last block, where zlib keeps the Adler-32 of the
    // unpacked bytes.
    EXPECT_EQ(Be32(idat, at), PngWriter::Adler32(raw.data(), raw.size()));
    for (int y = 0; y < 120; ++y) {
        ASSERT_EQ(raw[static_cast<size_t>(y) * 801], 0);
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(Be32(raw, static_cast<size_t>(y) * 801 + 1 + static_cast<size_t>(x) * 4), pic.at(x, y));
    }
}

TEST(PngWriterTest, EmptyPictureOrBadPathWritesNothing) {
    EXPECT_TRUE(PngWriter::Encode(engine::Picture()).empty());
    EXPECT_FALSE(PngWriter::Write(engine::Picture(), "/tmp/never.png"));
    EXPECT_FALSE(PngWriter::Write(engine::Picture(4, 4, 0xffffffffu), "/nonexistent-dir/x.png"));
}

}  // namespace
