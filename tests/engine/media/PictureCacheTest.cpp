#include "engine/media/PictureCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/media/SpriteRegistry.h"
#include "tests/engine/store/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Picture;
using engine::PictureCache;
using engine::storetest::TempDir;

Picture Pattern(int w, int h, int seed) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.set(x, y, static_cast<uint32_t>(x * 2654435761u + y * 40503u + seed) | 0xff);
    return p;
}

std::vector<fs::path> Files(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder))
        files.push_back(e.path());
    return files;
}

class PictureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(PictureCache::Open(dir.Path() / "pictures", "build 1", 1 << 20)); }
    void TearDown() override { PictureCache::Close(); }
    fs::path Folder() const { return dir.Path() / "pictures"; }
    TempDir dir;
};

TEST_F(PictureCacheTest, APictureComesBackAsItWasForItsKeySizeAndBuildOnly) {
    const Picture p = Pattern(40, 30, 7);
    EXPECT_FALSE(PictureCache::Load("button#1@40x30", 40, 30));
    PictureCache::Store("button#1@40x30", p);
    std::optional<Picture> back = PictureCache::Load("button#1@40x30", 40, 30);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels(), p.pixels());
    EXPECT_FALSE(PictureCache::Load("button#2@40x30", 40, 30));
    EXPECT_FALSE(PictureCache::Load("button#1@40x30", 30, 40));
    // Another build of the program paints its own.
    ASSERT_TRUE(PictureCache::Open(Folder(), "build 2", 1 << 20));
    EXPECT_FALSE(PictureCache::Load("button#1@40x30", 40, 30));
    PictureCache::Close();
    EXPECT_FALSE(PictureCache::Load("button#1@40x30", 40, 30));
    PictureCache::Store("button#1@40x30", p);  // closed: nothing kept
    // The file asked for at another size than it holds was taken for damaged, and removed.
    EXPECT_TRUE(Files(Folder()).empty());
}

TEST_F(PictureCacheTest, AFileNotWholeIsRefusedAndRemoved) {
    struct Damage {
        const char* what;
        void (*apply)(const fs::path&);
    };
    const Damage damages[] = {
        {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 4); }},
        {"with bytes after it",
         [](const fs::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "x"; }},
        {"a pixel changed",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(100);
             io.put('\x55');
         }},
        {"its header changed",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(2);
             io.put('X');
         }},
        {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
    };
    for (const Damage& d : damages) {
        PictureCache::Store("panel#0@64x48", Pattern(64, 48, 3));
        std::vector<fs::path> files = Files(Folder());
        ASSERT_EQ(files.size(), 1u) << d.what;
        d.apply(files[0]);
        EXPECT_FALSE(PictureCache::Load("panel#0@64x48", 64, 48)) << d.what;
        EXPECT_TRUE(Files(Folder()).empty()) << d.what;
    }
}

TEST_F(PictureCacheTest, TheFolderIsHeldToItsSizeOldestFirst) {
    // 64 x 64 pictures are 16 KB and 32 bytes each: six fit in 100 KB. The first is an hour older
    // than the others.
    ASSERT_TRUE(PictureCache::Open(Folder(), "build 1", 100 << 10));
    PictureCache::Store("icon#0@64x64", Pattern(64, 64, 0));
    fs::last_write_time(Files(Folder()).at(0), fs::file_time_type::clock::now() - std::chrono::hours(1));
    for (int i = 1; i < 6; ++i)
        PictureCache::Store("icon#" + std::to_string(i) + "@64x64", Pattern(64, 64, i));
    EXPECT_EQ(Files(Folder()).size(), 6u);
    // Full, the folder makes room for what is painted next, oldest first: a folder filled by an
    // earlier build still keeps this one's pictures.
    const PictureCache::Counts before = PictureCache::counts();
    PictureCache::Store("icon#6@64x64", Pattern(64, 64, 6));
    PictureCache::Store("icon#7@64x64", Pattern(64, 64, 7));
    EXPECT_EQ(Files(Folder()).size(), 5u);
    EXPECT_FALSE(PictureCache::Load("icon#0@64x64", 64, 64));
    EXPECT_TRUE(PictureCache::Load("icon#7@64x64", 64, 64));
    // What a start's report counts: three let go to make room, two written, one read, one missed.
    const PictureCache::Counts after = PictureCache::counts();
    EXPECT_EQ(after.letGo - before.letGo, 3u);
    EXPECT_EQ(after.written - before.written, 2u);
    EXPECT_EQ(after.read - before.read, 1u);
    EXPECT_EQ(after.missed - before.missed, 1u);
    // Opened smaller, the oldest go until three quarters of it are left.
    ASSERT_TRUE(PictureCache::Open(Folder(), "build 1", 70 << 10));
    EXPECT_EQ(Files(Folder()).size(), 3u);
    EXPECT_FALSE(PictureCache::Load("icon#0@64x64", 64, 64));
}

// Kinds whose painters give the same picture in every run are painted once over two runs; the
// others every time.
TEST_F(PictureCacheTest, SpritesOfKindsKeptArePaintedOnceOverRuns) {
    static std::atomic<int> painted{0};
    auto& registry = engine::SpriteRegistry::Get();
    registry.RegisterRaster(
        "test_kept", [](int i, int w, int h) { return ++painted, Pattern(w, h, i); }, true);
    registry.RegisterRaster("test_fresh", [](int i, int w, int h) { return ++painted, Pattern(w, h, i); });
    const Picture first = registry.Paint({"test_kept", 2, 0, 0}, 50, 20);
    registry.Paint({"test_fresh", 2, 0, 0}, 50, 20);
    EXPECT_EQ(painted.load(), 2);
    // The next start, its pictures asked ahead as a first frame's are.
    registry.PaintAhead({{{"test_kept", 2, 0, 0}, 50, 20}, {{"test_fresh", 2, 0, 0}, 50, 20}});
    EXPECT_EQ(registry.Paint({"test_kept", 2, 0, 0}, 50, 20).pixels(), first.pixels());
    registry.Paint({"test_fresh", 2, 0, 0}, 50, 20);
    EXPECT_EQ(painted.load(), 3);
}

TEST(PictureCacheFolderTest, TheUsersCacheFolder) {
    EXPECT_EQ(PictureCache::FolderFor("/c", "/h", "tonk"), fs::path("/c/tonk/pictures"));
    EXPECT_EQ(PictureCache::FolderFor("relative", "/h", "tonk"), fs::path("/h/.cache/tonk/pictures"));
    EXPECT_EQ(PictureCache::FolderFor(nullptr, "/h", "tonk"), fs::path("/h/.cache/tonk/pictures"));
    EXPECT_EQ(PictureCache::FolderFor(nullptr, nullptr, "tonk"), std::nullopt);
    EXPECT_TRUE(PictureCache::ThisBuild("1.0").has_value());
    EXPECT_NE(PictureCache::ThisBuild("1.0"), PictureCache::ThisBuild("1.1"));
}

}  // namespace
