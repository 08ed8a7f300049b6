/*
 * Checks that one process at a time can hold the lock on a data folder. The lock is taken in the
 * test process and then tried from a forked child, because the process that holds it is granted it
 * again. Releasing it lets the next child in.
 */
#include "engine/store/FolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

// Tries the lock in a child process: 0 when it got it, 1 when another program holds it.
int TryInChild(const std::filesystem::path& dir) {
    pid_t child = ::fork();
    // The child leaves through _exit on each path, so it never runs on into the rest of the tests.
    if (child == 0) {
        std::string error;
        bool held = false;
        if (FolderLock::Acquire(dir, &error, &held))
            ::_exit(0);
        // A refusal must name the folder and the holder's process id, which here is the child's
        // parent. Exit code 2 marks a refusal without these.
        bool named = error.find("already running") != std::string::npos &&
                     error.find(dir.string()) != std::string::npos &&
                     error.find(std::to_string(::getppid())) != std::string::npos;
        ::_exit(held && named ? 1 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which matches no expected result.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FolderLockTest, ASecondProgramOnTheSameFolderIsRefusedUntilTheFirstLetsGo) {
    storetest::TempDir dir;
    storetest::TempDir other;
    std::string error;
    ASSERT_TRUE(FolderLock::Acquire(dir.Path(), &error)) << error;
    EXPECT_TRUE(FolderLock::Acquire(dir.Path(), &error)) << "held already by this process";
    EXPECT_EQ(FolderLock::Held(), dir.Path());
    EXPECT_EQ(TryInChild(dir.Path()), 1);
    // A lock held on one folder does not stop another folder from being locked.
    EXPECT_EQ(TryInChild(other.Path()), 0);

    FolderLock::Release();
    EXPECT_TRUE(FolderLock::Held().empty());
    EXPECT_EQ(TryInChild(dir.Path()), 0);
}

}  // namespace
}  // namespace engine
