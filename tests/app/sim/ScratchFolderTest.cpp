/*
 * Checks the life of the simulator's scratch folders: leftovers are removed only when the process
 * id in their name belongs to a process that has ended, and a folder in use goes when its owner is
 * destroyed, even after a failed simulation. The tests work inside temporary folders of their own
 * and compare what is left there.
 */
#include "app/sim/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/sim/Simulator.h"
#include "tests/engine/store/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A process id that has certainly ended: a child that exits at once, reaped.
pid_t EndedPid() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Until waitpid has reaped it, an exited child still holds its process id and would count as
    // existing.
    return child;
}

std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ScratchFolder, RemovesOnlyFoldersOfSimulatorsThatEnded) {
    engine::storetest::TempDir temp;
    const std::string prefix = ScratchFolder::kPrefix;
    const std::string ended = prefix + std::to_string(EndedPid()) + "-x1y2z3";
    // This test's own process id, which is sure to be running during the call.
    const std::string running = prefix + std::to_string(::getpid()) + "-x1y2z3";
    // As earlier versions named it.
    const std::string endedBare = prefix + std::to_string(EndedPid());
    // A nested folder and a file make sure that removal is recursive.
    fs::create_directories(temp / ended / "inner");
    engine::storetest::WriteBytes(temp / ended / "settings.db", "x");
    fs::create_directory(temp / running);
    fs::create_directory(temp / endedBare);
    // Names that are not a simulator's folder, and a file with a simulator's name.
    const std::vector<std::string> others = {prefix + "x", prefix + "12x", "tonk-test-1",
                                             prefix + "99999999-file"};
    for (const std::string& name : {others[0], others[1], others[2]})
        fs::create_directory(temp / name);
    engine::storetest::WriteBytes(temp / others[3], "x");

    // Seven entries exist: the two folders of ended processes go, and the four other names and the
    // running one stay.
    EXPECT_EQ(ScratchFolder::RemoveLeftovers(temp.Path()), 2);
    std::vector<std::string> expected = others;
    expected.push_back(running);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(temp.Path()), expected);
}

// Restores $TMPDIR when a test that changes it ends.
class ScratchFolderUnderTmpdir : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* value = std::getenv("TMPDIR");
        // Tells an unset variable from an empty one, so that TearDown can unset it again.
        had = value != nullptr;
        if (had)
            saved = value;
        ::setenv("TMPDIR", temp.Path().c_str(), 1);
    }
    void TearDown() override {
        if (had)
            ::setenv("TMPDIR", saved.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

    engine::storetest::TempDir temp;
    bool had = false;
    std::string saved;
};

TEST_F(ScratchFolderUnderTmpdir, IsMadeUnderTheTemporaryFolderAndRemovedWithItsContents) {
    // Declared outside the block so that the path can still be checked after the folder object is
    // destroyed.
    fs::path made;
    {
        ScratchFolder folder;
        ASSERT_TRUE(folder.ok()) << folder.error();
        made = folder.path();
        EXPECT_EQ(made.parent_path(), temp.Path());
        engine::storetest::WriteBytes(made / "settings.db", "x");
    }
    EXPECT_FALSE(fs::exists(made));
}

TEST_F(ScratchFolderUnderTmpdir, AFailedSimulationStillRemovesItsFolder) {
    Simulator::Settings s;
    s.rounds = 2;
    // Too short for a round to finish, which forces the failure this test needs.
    s.roundBoundSeconds = 2;
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Simulator::Main(s, sink), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("has not ended"), std::string::npos);
    std::fclose(sink);
    EXPECT_TRUE(Entries(temp.Path()).empty());
}

}  // namespace
