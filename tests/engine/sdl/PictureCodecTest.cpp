#include "engine/sdl/PictureCodec.h"

#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Picture;
using engine::PictureCodec;

class PictureCodecTest : public testsupport::HeadlessFixture {};

TEST_F(PictureCodecTest, PngRoundTripKeepsEveryPixel) {
    Picture p(5, 3, 0x00000000u);
    p.set(0, 0, 0xff0000ffu);
    p.set(4, 2, 0x12345680u);
    auto bytes = PictureCodec::EncodePng(p);
    ASSERT_FALSE(bytes.empty());
    Picture back;
    std::string error;
    ASSERT_TRUE(PictureCodec::Decode(bytes, &back, &error)) << error;
    EXPECT_EQ(back.width(), 5);
    EXPECT_EQ(back.height(), 3);
    EXPECT_EQ(back.pixels(), p.pixels());
}

// Sets the size an encoded PNG's header declares, leaving the data as it was.
std::vector<uint8_t> WithDeclaredSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
        png[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
    }
    return png;
}

TEST_F(PictureCodecTest, BadOrOversizedInputIsRefusedWithALogLineAndLeavesTheOutputAlone) {
    auto png = PictureCodec::EncodePng(Picture(4, 4, 0xffffffffu));
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "no data"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG or JPEG"},
        {"too wide", WithDeclaredSize(png, 5000, 10), "outside 1 to 4096"},
        {"zero", WithDeclaredSize(png, 0, 10), "outside 1 to 4096"},
        {"truncated", truncated, "damaged"},
        {"too large", std::vector<uint8_t>(PictureCodec::kMaxBytes + 1, 0), "larger than 16 MB"},
    };
    for (const Case& c : cases) {
        Picture out(1, 1, 0xabcdefffu);
        std::string error;
        logLines.clear();
        EXPECT_FALSE(PictureCodec::Decode(c.bytes, &out, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(LogCount("Picture not decoded"), 1) << c.what;
        EXPECT_EQ(out.at(0, 0), 0xabcdefffu) << c.what;
    }
}

TEST(PictureCodecPeek, JpegSizeIsReadFromItsFrameHeader) {
    // SOI, an APP0 segment, then a baseline frame header of 640 x 480.
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF,
                                 0xC0, 0x00, 0x11, 0x08, 0x01, 0xE0, 0x02, 0x80, 0x03};
    int w = 0, h = 0;
    bool png = true;
    ASSERT_TRUE(PictureCodec::PeekSize(jpeg, &w, &h, &png));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_FALSE(png);
    jpeg.resize(12);
    EXPECT_FALSE(PictureCodec::PeekSize(jpeg, &w, &h, &png));
}

}  // namespace
