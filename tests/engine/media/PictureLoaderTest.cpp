/*
 * Checks the way of a picture from a file to a painted sprite: PictureLoader reads and scales it,
 * LoadedSprites keeps it under a channel name, and SpriteRegistry paints it by its sprite. The
 * loader decodes through a function it is given, so the fixture sets one before a test loads
 * anything. Pixels are 32-bit numbers with the colour in the upper 24 bits and the coverage in the
 * lowest byte.
 */
#include "engine/media/PictureLoader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/media/LoadedSprites.h"
#include "engine/media/SpriteRegistry.h"
#include "engine/sdl/PictureCodec.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PictureLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PictureLoader::SetDecoder(&PictureCodec::Decode);
        // The process id in the name keeps test runs that go on at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() / ("tonk-picture-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The form with an error code does not throw, so a folder that cannot be removed does not
        // fail the test.
        fs::remove_all(dir, ec);
    }
    // The stream is closed when the function returns, so the file is complete by the time the
    // caller uses the path.
    fs::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return dir / name;
    }
    fs::path dir;
};

TEST_F(PictureLoaderTest, LoadsAPngFile) {
    Picture p(3, 2, 0xff0000ff);
    fs::path file = Write("ok.png", PictureCodec::EncodePng(p));
    Picture out;
    std::string error;
    ASSERT_TRUE(PictureLoader::Load(file, &out, &error)) << error;
    EXPECT_EQ(out.width(), 3);
    EXPECT_EQ(out.height(), 2);
    EXPECT_EQ(out.at(2, 1), 0xff0000ffu);
}

TEST_F(PictureLoaderTest, RefusesWhatIsNotAPictureWithAReason) {
    // A PNG signature and header that declares 10000 x 10000 pixels, and nothing else.
    std::vector<uint8_t> huge = {0x89, 'P', 'N', 'G',  0x0D, 0x0A, 0x1A, 0x0A, 0,    0, 0, 13, 'I', 'H', 'D',
                                 'R',  0,   0,   0x27, 0x10, 0,    0,    0x27, 0x10, 8, 6, 0,  0,   0};
    struct Case {
        const char* what;
        fs::path path;
    };
    for (const Case& c :
         {Case{"no path", fs::path()}, Case{"missing", dir / "missing.png"},
          Case{"empty", Write("empty.png", {})}, Case{"text", Write("text.png", {'h', 'e', 'l', 'l', 'o'})},
          Case{"huge", Write("huge.png", huge)}, Case{"folder", dir}}) {
        // The picture has a known size beforehand, so a refused load that wrote to it would show.
        Picture out(1, 1, 7);
        std::string error;
        EXPECT_FALSE(PictureLoader::Load(c.path, &out, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(out.width(), 1) << c.what;  // untouched
    }
}

TEST_F(PictureLoaderTest, ScalesTheLongerSideDownKeepingProportions) {
    Picture wide(1024, 600, 0x00ff00ff);
    // The longer side goes from 1024 to 512, a half, so 600 becomes 300.
    Picture scaled = PictureLoader::ScaleToFit(wide, 512);
    EXPECT_EQ(scaled.width(), 512);
    EXPECT_EQ(scaled.height(), 300);
    EXPECT_EQ(scaled.at(100, 100), 0x00ff00ffu);
    Picture small(100, 40);
    EXPECT_EQ(PictureLoader::ScaleToFit(small, 512).width(), 100);
    // A pixel that averages an opaque white and a transparent one is white at half coverage.
    Picture half(2, 1, 0);
    // The other pixel is transparent black. Averaging colours without regard to coverage would
    // give grey; weighted by coverage the colour stays white, and the coverage is (255 + 0) / 2,
    // about 128.
    half.set(0, 0, 0xffffffff);
    uint32_t p = PictureLoader::Resize(half, 1, 1).at(0, 0);
    EXPECT_EQ(p >> 8, 0xffffffu);
    EXPECT_NEAR(static_cast<int>(p & 0xff), 128, 1);
}

TEST(LoadedSpritesTest, ChannelsKeepTheirLatestPicturesApart) {
    // The store is shared by the whole process, so it is emptied before anything is counted on.
    LoadedSprites::Clear();
    Sprite photo = LoadedSprites::Add(Picture(4, 2, 0xffffffff), "photo");
    ASSERT_TRUE(photo.valid());
    EXPECT_EQ(photo.width, 4);
    std::vector<Sprite> previews;
    for (int i = 0; i < 5; ++i)
        previews.push_back(LoadedSprites::Add(Picture(2, 2, 0x000000ff), "preview"));
    // The photo stays however many previews come after it; old previews go.
    ASSERT_NE(LoadedSprites::Find(photo), nullptr);
    // Five previews are more than the channel keeps, so the first is gone while the newest is
    // still found.
    EXPECT_EQ(LoadedSprites::Find(previews[0]), nullptr);
    EXPECT_NE(LoadedSprites::Find(previews[4]), nullptr);
    Picture painted = SpriteRegistry::Get().Paint(photo, 8, 4);
    EXPECT_EQ(painted.width(), 8);
    EXPECT_EQ(painted.at(7, 3), 0xffffffffu);
    // A sprite whose picture has been dropped paints as an empty picture, so a stale one can still
    // be passed in.
    EXPECT_TRUE(SpriteRegistry::Get().Paint(previews[0], 8, 8).empty());
    EXPECT_FALSE(LoadedSprites::Add(Picture(), "photo").valid());
}

}  // namespace
}  // namespace engine
