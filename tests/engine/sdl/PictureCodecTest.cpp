#include "engine/sdl/PictureCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Picture;
using engine::PictureCodec;

class PictureCodecTest : public testsupport::HeadlessFixture {};

// A JPEG file image of a small gradient, written by SDL_image's encoder.
std::vector<uint8_t> GradientJpeg(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = px + y * surface->pitch + x * 4;
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = static_cast<uint8_t>((x ^ y) * 7);
            p[3] = 255;
        }
    std::vector<uint8_t> bytes(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    IMG_SaveJPG_RW(surface, rw, 0, 90);
    bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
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
