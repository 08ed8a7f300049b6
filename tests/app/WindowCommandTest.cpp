// `tonk` in a window as a player starts it: the built program in a child process. The tests run it on
// SDL's dummy video driver, chosen through SDL_VIDEODRIVER as the test environment sets it, or with
// no display at all.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/FolderLock.h"
#include "tests/app/ProgramRun.h"
#include "tests/engine/store/TempDir.h"

namespace {

namespace fs = std::filesystem;
using apptest::ProgramRun;

class WindowCommand : public ::testing::Test {
  protected:
    engine::storetest::TempDir temp;
    engine::storetest::TempDir data;
};

TEST_F(WindowCommand, WithNoDisplayItSaysSoAndLeavesTheDataFolderFree) {
    // No display, no wayland socket, and no video driver asked for: SDL would fall back on a driver
    // that draws nowhere.
    ProgramRun run({"--data-dir", data.Path().string()}, temp.Path(),
                   {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"});
    ASSERT_TRUE(run.started());
    run.KillAfter(std::chrono::seconds(60));
    EXPECT_EQ(run.Finish(), 1) << run.err();
    EXPECT_NE(run.err().find("tonk: no display (set DISPLAY, or use --screenshot or --simulate)\n"),
              std::string::npos)
        << run.err();
    std::string error;
    EXPECT_TRUE(engine::FolderLock::Acquire(data.Path(), &error)) << error;
    engine::FolderLock::Release();
}

TEST_F(WindowCommand, ASecondProgramOnTheDataFolderSaysSoInAWindowMessageToo) {
    std::string error;
    ASSERT_TRUE(engine::FolderLock::Acquire(data.Path(), &error)) << error;
    // With no display the message box cannot be shown, and the program says that it tried; the
    // headless runs (StoreCommand's test) keep to the terminal.
    ProgramRun run({"--data-dir", data.Path().string(), "--language", "Hindi"}, temp.Path(),
                   {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"});
    ASSERT_TRUE(run.started());
    run.KillAfter(std::chrono::seconds(60));
    EXPECT_EQ(run.Finish(), 1) << run.err();
    EXPECT_NE(run.err().find("already running with the data folder"), std::string::npos) << run.err();
    EXPECT_NE(run.err().find("tonk: no message box could be shown: "), std::string::npos) << run.err();
    engine::FolderLock::Release();
}

class WindowStopped : public WindowCommand, public ::testing::WithParamInterface<int> {};

// The terminal closing (SIGHUP) ends the game as an interrupt or a termination does: cleanly, with
// the copy of the store a clean exit keeps.
TEST_P(WindowStopped, EndsCleanlyAndKeepsACopyOfTheStore) {
    const int signal = GetParam();
    ProgramRun run({"--data-dir", data.Path().string(), "--stats"}, temp.Path());
    ASSERT_TRUE(run.started());
    run.KillAfter(std::chrono::seconds(120));
    ASSERT_TRUE(run.WaitForError("tonk stats: first frame presented")) << run.err();
    EXPECT_FALSE(fs::exists(data / "settings.db.backup"));
    run.Signal(signal);
    EXPECT_EQ(run.Finish(), 0) << run.err();
    EXPECT_TRUE(fs::exists(data / "settings.db.backup"));
    EXPECT_FALSE(fs::exists(data / "settings.db-wal"));
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowStopped, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) {
                             return info.param == SIGINT    ? "Interrupt"
                                    : info.param == SIGTERM ? "Terminate"
                                                            : "HangUp";
                         });

}  // namespace
