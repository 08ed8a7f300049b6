#include "engine/store/AtomicFile.h"

#include <gtest/gtest.h>

#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

using storetest::ReadBytes;
using storetest::TempDir;
using storetest::WriteBytes;

TEST(AtomicFileTest, WritesCreatesAndReplacesWholeFiles) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(dir / "a.bin", "first version", &error)) << error;
    EXPECT_EQ(ReadBytes(dir / "a.bin"), "first version");
    ASSERT_TRUE(AtomicFile::Write(dir / "a.bin", "2nd", &error)) << error;
    EXPECT_EQ(ReadBytes(dir / "a.bin"), "2nd");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(dir / "a.bin")));
}

// What a crash leaves: a half-written temporary file beside the target. The target still reads
// whole, and the next write replaces the leftover.
TEST(AtomicFileTest, AHalfWrittenTemporaryFileNeverReachesTheTarget) {
    TempDir dir;
    ASSERT_TRUE(AtomicFile::Write(dir / "a.bin", "[1,2,3]", nullptr));
    WriteBytes(AtomicFile::TempPathFor(dir / "a.bin"), "[1,2");
    std::string text;
    ASSERT_TRUE(AtomicFile::Read(dir / "a.bin", 1000, &text, nullptr));
    EXPECT_EQ(text, "[1,2,3]");
    ASSERT_TRUE(AtomicFile::Write(dir / "a.bin", "[4]", nullptr));
    EXPECT_EQ(ReadBytes(dir / "a.bin"), "[4]");
}

TEST(AtomicFileTest, AFailedWriteLeavesTheOldContent) {
    TempDir dir;
    ASSERT_TRUE(AtomicFile::Write(dir / "a.bin", "old", nullptr));
    // The temporary file cannot be made: a folder is in its place.
    std::filesystem::create_directory(AtomicFile::TempPathFor(dir / "a.bin"));
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(dir / "a.bin", "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(dir / "a.bin"), "old");
    // The target cannot be replaced: it is a folder holding a file.
    std::filesystem::create_directories(dir / "b.bin" / "x");
    EXPECT_FALSE(AtomicFile::Write(dir / "b.bin", "new", &error));
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(dir / "b.bin")));
}

TEST(AtomicFileTest, ReadsRefuseMissingOversizedAndNonFiles) {
    TempDir dir;
    std::string text = "untouched", error;
    EXPECT_FALSE(AtomicFile::Read(dir / "missing", 100, &text, &error));
    WriteBytes(dir / "big", std::string(101, 'x'));
    EXPECT_FALSE(AtomicFile::Read(dir / "big", 100, &text, &error));
    EXPECT_NE(error.find("larger"), std::string::npos);
    EXPECT_FALSE(AtomicFile::Read(dir.Path(), 100, &text, &error));
    EXPECT_EQ(text, "untouched");
    EXPECT_TRUE(AtomicFile::Read(dir / "big", 101, &text, &error));
    EXPECT_EQ(text.size(), 101u);
}

}  // namespace
}  // namespace engine
