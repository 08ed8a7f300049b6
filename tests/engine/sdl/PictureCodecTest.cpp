#include "engine/sdl/PictureCodec.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
// libjpeg's header needs the standard types above.
#include <jpeglib.h>
#include <png.h>

#include <cstdlib>

#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Picture;
using engine::PictureCodec;

class PictureCodecTest : public testsupport::HeadlessFixture {};

// A JPEG file image of a small gradient, written by libjpeg's encoder.
std::vector<uint8_t> GradientJpeg(int w, int h) {
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            p[0] = static_cast<unsigned char>(x * 255 / w);
            p[1] = static_cast<unsigned char>(y * 255 / h);
            p[2] = static_cast<unsigned char>((x ^ y) * 7);
        }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &data, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &rgb[static_cast<size_t>(info.next_scanline) * w * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(data, data + size);
    jpeg_destroy_compress(&info);
    std::free(data);
    return bytes;
}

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

// A PNG file image of the given layout, written by libpng from rows of packed samples.
struct Layout {
    const char* what;
    int width, height, bitDepth, colorType;
    bool interlaced;
    std::vector<uint8_t> samples;  // rows one after the other, each a whole number of bytes
    std::vector<uint32_t> expected;
    std::vector<png_color> palette = {};
    std::vector<uint8_t> alphas = {};  // a palette's transparency entries
    int transparentGrey = -1;          // a grey picture's transparent value
};

void AppendTo(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

std::vector<uint8_t> WritePng(const Layout& layout) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendTo, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height),
                 layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
    if (!layout.alphas.empty())
        png_set_tRNS(png, info, layout.alphas.data(), static_cast<int>(layout.alphas.size()), nullptr);
    png_color_16 grey{};
    grey.gray = static_cast<png_uint_16>(layout.transparentGrey);
    if (layout.transparentGrey >= 0)
        png_set_tRNS(png, info, nullptr, 0, &grey);
    png_write_info(png, info);
    const size_t rowBytes = layout.samples.size() / static_cast<size_t>(layout.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < layout.height; ++y)
        rows.push_back(const_cast<uint8_t*>(layout.samples.data()) + rowBytes * static_cast<size_t>(y));
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Grey (with alpha or a transparent value), palettes with transparency, 16-bit and interlaced
// pictures all come out as straight 8-bit RGBA with the stored values (16-bit samples keep their
// high byte, no gamma).
TEST_F(PictureCodecTest, EveryPngLayoutDecodesToItsRgbaPixels) {
    // clang-format off
    const Layout layouts[] = {
        {"grey", 2, 2, 8, PNG_COLOR_TYPE_GRAY, false, {0, 128, 255, 7},
         {0x000000ffu, 0x808080ffu, 0xffffffffu, 0x070707ffu}},
        {"grey, 1 bit", 3, 1, 1, PNG_COLOR_TYPE_GRAY, false, {0xa0}, {0xffffffffu, 0x000000ffu, 0xffffffffu}},
        {"grey with alpha", 2, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, false, {10, 20, 30, 40},
         {0x0a0a0a14u, 0x1e1e1e28u}},
        {"grey with a transparent value", 2, 1, 8, PNG_COLOR_TYPE_GRAY, false, {7, 9},
         {0x07070700u, 0x090909ffu}, {}, {}, 7},
        {"palette with transparency", 3, 1, 8, PNG_COLOR_TYPE_PALETTE, false, {0, 1, 2},
         {0xff000000u, 0x00ff0080u, 0x0000ffffu}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {0, 128}},
        {"RGB, 16 bits", 1, 2, 16, PNG_COLOR_TYPE_RGB, false,
         {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xff, 0xff, 0, 0, 1, 0}, {0x12569affu, 0xff0001ffu}},
        {"RGBA, interlaced", 3, 3, 8, PNG_COLOR_TYPE_RGB_ALPHA, true,
         {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
          19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36},
         {0x01020304u, 0x05060708u, 0x090a0b0cu, 0x0d0e0f10u, 0x11121314u, 0x15161718u, 0x191a1b1cu,
          0x1d1e1f20u, 0x21222324u}},
    };
    // clang-format on
    for (const Layout& layout : layouts) {
        Picture out;
        std::string error;
        ASSERT_TRUE(PictureCodec::Decode(WritePng(layout), &out, &error)) << layout.what << ": " << error;
        EXPECT_EQ(out.width(), layout.width) << layout.what;
        EXPECT_EQ(out.pixels(), layout.expected) << layout.what;
    }
}

// A damaged image stream inside whole chunks is libpng's to find: a check sum that does not match,
// or image data that ends before the last row.
TEST_F(PictureCodecTest, DamageInsideTheChunksIsRefusedAsDamaged) {
    auto png = PictureCodec::EncodePng(Picture(16, 16, 0x336699ffu));
    // The first chunk after the header is the image data: one byte of it changed.
    std::vector<uint8_t> badCrc = png;
    badCrc[33 + 8 + 2] ^= 0x55;
    Picture tall(16, 64, 0x336699ffu);
    for (int y = 0; y < 64; ++y)
        tall.set(y % 16, y, 0x00000000u);
    std::vector<uint8_t> shortData = PictureCodec::EncodePng(tall);
    // Declares 256 rows more than the data holds; the header's check sum is made to match.
    shortData[22] = 1;
    uint32_t crc = 0xffffffffu;
    for (size_t i = 12; i < 29; ++i) {
        crc ^= shortData[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xffffffffu;
    for (int i = 0; i < 4; ++i)
        shortData[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    for (const auto& bytes : {badCrc, shortData}) {
        Picture out(1, 1, 0xabcdefffu);
        std::string error;
        logLines.clear();
        EXPECT_FALSE(PictureCodec::Decode(bytes, &out, &error));
        EXPECT_NE(error.find("damaged"), std::string::npos) << error;
        EXPECT_EQ(LogCount("Picture not decoded"), 1);
        EXPECT_EQ(out.at(0, 0), 0xabcdefffu);
    }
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

// A PNG of the signature and a 1 x 1 header, then a chunk that claims a length past the data.
std::vector<uint8_t> ChunkPastTheEnd(const char* type) {
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    const uint8_t header[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0};
    const uint8_t headerCrc[] = {0x1F, 0x15, 0xC4, 0x89};
    const uint8_t claimedLength[] = {0x3C, 0x73, 0x76, 0x67};
    // Filled in place: growing the vector by parts trips a false array-bounds warning of GCC 12.
    std::vector<uint8_t> png;
    png.reserve(sizeof signature + sizeof header + sizeof headerCrc + sizeof claimedLength + 4);
    png.insert(png.end(), std::begin(signature), std::end(signature));
    png.insert(png.end(), std::begin(header), std::end(header));
    png.insert(png.end(), std::begin(headerCrc), std::end(headerCrc));
    png.insert(png.end(), std::begin(claimedLength), std::end(claimedLength));
    png.insert(png.end(), type, type + 4);
    return png;
}

// Runs the decode in a child process, so a decoder that never returns fails the test instead of
// holding up the run; true when the child refused the picture with the expected reason.
bool RefusedInAChild(const std::vector<uint8_t>& bytes, const char* reason) {
    pid_t child = ::fork();
    if (child == 0) {
        ::alarm(30);
        Picture out(1, 1, 0xabcdefffu);
        std::string error;
        bool refused = !PictureCodec::Decode(bytes, &out, &error) &&
                       error.find(reason) != std::string::npos && out.at(0, 0) == 0xabcdefffu;
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST_F(PictureCodecTest, ChunkRunningPastTheDataIsRefusedAtOnce) {
    ASSERT_EQ(ChunkPastTheEnd("tIME").size(), 41u);
    for (const char* type : {"tIME", "tEXt", "gAMA", "IDAT"})
        EXPECT_TRUE(RefusedInAChild(ChunkPastTheEnd(type), "damaged")) << type;

    // A whole picture whose last chunk is cut short, or whose end chunk is missing.
    auto png = PictureCodec::EncodePng(Picture(3, 3, 0x11223344u));
    std::vector<uint8_t> noEnd(png.begin(), png.end() - 12);
    std::vector<uint8_t> cutEnd(png.begin(), png.end() - 2);
    EXPECT_TRUE(RefusedInAChild(noEnd, "damaged"));
    EXPECT_TRUE(RefusedInAChild(cutEnd, "damaged"));
    Picture out;
    std::string error;
    logLines.clear();
    EXPECT_FALSE(PictureCodec::Decode(ChunkPastTheEnd("tIME"), &out, &error));
    EXPECT_EQ(LogCount("Picture not decoded"), 1);
}

// The library picks its decoder by what the data holds, not by the type it is told: a file with a
// JPEG's first bytes and an SVG inside would be drawn as the SVG. It must be refused as a JPEG.
TEST_F(PictureCodecTest, OnlyThePngAndJpegDecodersAreUsed) {
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"272\" height=\"272\">"
        "<rect width=\"272\" height=\"272\" fill=\"red\"/></svg>";
    // A frame header of 272 x 272 pixels, with no zero byte before the SVG.
    const uint8_t header[] = {0xFF, 0xD8, 0xFF, 0xC0, 0x01, 0x11, 0x08, 0x01, 0x10, 0x01, 0x10, 0x03};
    std::vector<uint8_t> bytes(sizeof header + svg.size());
    std::copy(std::begin(header), std::end(header), bytes.begin());
    std::copy(svg.begin(), svg.end(), bytes.begin() + sizeof header);
    Picture out(1, 1, 0xabcdefffu);
    std::string error;
    EXPECT_FALSE(PictureCodec::Decode(bytes, &out, &error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_EQ(out.at(0, 0), 0xabcdefffu);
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

// libjpeg fills what is missing of a cut-off JPEG with grey and only warns: such a file is damaged,
// whether it simply ends early or its end marker follows the cut.
TEST_F(PictureCodecTest, ATruncatedJpegIsRefusedAsDamaged) {
    const std::vector<uint8_t> whole = GradientJpeg(96, 64);
    ASSERT_GT(whole.size(), 400u);
    Picture out;
    std::string error;
    ASSERT_TRUE(PictureCodec::Decode(whole, &out, &error)) << error;
    EXPECT_EQ(out.width(), 96);
    EXPECT_EQ(out.height(), 64);

    std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() * 6 / 10));
    std::vector<uint8_t> cutWithEnd = cut;
    cutWithEnd.insert(cutWithEnd.end(), {0xFF, 0xD9});
    for (const auto& bytes : {cut, cutWithEnd}) {
        Picture kept(1, 1, 0xabcdefffu);
        error.clear();
        EXPECT_FALSE(PictureCodec::Decode(bytes, &kept, &error));
        EXPECT_NE(error.find("damaged"), std::string::npos) << error;
        EXPECT_EQ(kept.at(0, 0), 0xabcdefffu);
    }
}

}  // namespace
