// `tonk --simulate` as a user runs it: the built program in a child process, with a temporary folder
// of the test's own, so a scratch folder it leaves behind is seen.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/sim/ScratchFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsStore.h"
#include "game/settings/CoinBalance.h"
#include "tests/app/ProgramRun.h"
#include "tests/engine/store/TempDir.h"

namespace {

namespace fs = std::filesystem;
using apptest::ProgramRun;
using apptest::RunProgram;

class SimulateCommand : public ::testing::Test {
  protected:
    // What is in the temporary folder the program was given.
    std::vector<std::string> TempEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    engine::storetest::TempDir temp;
    engine::storetest::TempDir data;
    std::vector<std::string> quick{"--simulate", "2", "--players", "2", "--seed", "3"};
};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST_F(SimulateCommand, PlaysInAScratchFolderAndRemovesIt) {
    std::string out, err;
    ASSERT_EQ(RunProgram(quick, temp.Path(), &out, &err), 0) << err;
    EXPECT_NE(out.find("tonk simulate: 2 rounds, 2 players, knock, boot 100, seed 3"), std::string::npos)
        << out;
    EXPECT_EQ(err, "");
    EXPECT_TRUE(TempEntries().empty());
}

TEST_F(SimulateCommand, PlaysOnThePlayerOfTheGivenDataFolder) {
    // A player who has played before and has fewer coins than the boot: the first round tops up.
    const fs::path store = data / "settings.db";
    ASSERT_TRUE(engine::SettingsStore::Open(store, nullptr));
    engine::PlayerPrefs::SetInt("isFirstGameLaunch", 1);
    CoinBalance::Set(20);
    engine::SettingsStore::Close();

    std::string out, err;
    ASSERT_EQ(RunProgram(With(quick, {"--data-dir", data.Path().string()}), temp.Path(), &out, &err), 0)
        << err;
    EXPECT_NE(out.find("(topped up 1 times)"), std::string::npos) << out;
    EXPECT_TRUE(TempEntries().empty());

    // The balance it printed is the one kept in the folder.
    ASSERT_TRUE(engine::SettingsStore::Open(store, nullptr));
    const int kept = CoinBalance::Coins();
    engine::SettingsStore::Close();
    EXPECT_NE(out.find("balance " + std::to_string(kept) + " "), std::string::npos) << out;
}

TEST_F(SimulateCommand, BootSetsTheStakeAndATopUpCoversIt) {
    std::string out, err;
    ASSERT_EQ(RunProgram(With(quick, {"--boot", "20000"}), temp.Path(), &out, &err), 0) << err;
    // A new player's 10000 coins do not cover the stake: topped up to it, both rounds are played.
    EXPECT_NE(out.find("tonk simulate: 2 rounds, 2 players, knock, boot 20000"), std::string::npos) << out;
    EXPECT_EQ(out.find("(topped up 0 times)"), std::string::npos) << out;
}

TEST_F(SimulateCommand, LogGoesToStandardErrorOnlyWhenAsked) {
    std::string out, err;
    ASSERT_EQ(RunProgram(With(quick, {"--log"}), temp.Path(), &out, &err), 0) << err;
    EXPECT_NE(err.find("simulate: data folder " + temp.Path().string()), std::string::npos) << err;
    ASSERT_EQ(RunProgram(quick, temp.Path(), &out, &err), 0) << err;
    EXPECT_EQ(err, "");
}

TEST_F(SimulateCommand, WindowAndSceneOptionsAreRefused) {
    for (const char* option : {"--demo", "--fullscreen", "--stats"}) {
        SCOPED_TRACE(option);
        std::string err;
        EXPECT_EQ(RunProgram(With(quick, {option}), temp.Path(), nullptr, &err), 2);
        EXPECT_NE(err.find(std::string("--simulate cannot be combined with ") + option), std::string::npos)
            << err;
    }
    std::string err;
    EXPECT_EQ(RunProgram(With(quick, {"--scene", "Demo"}), temp.Path(), nullptr, &err), 2);
    EXPECT_NE(err.find("--simulate cannot be combined with --scene"), std::string::npos) << err;
}

class SimulateStopped : public SimulateCommand, public ::testing::WithParamInterface<int> {};

TEST_P(SimulateStopped, StopsWithItsFiguresAndRemovesItsFolder) {
    const int signal = GetParam();
    ProgramRun run({"--simulate", "1000000", "--players", "2", "--log"}, temp.Path());
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.WaitForError("simulate: data folder ")) << run.err();
    EXPECT_EQ(TempEntries().size(), 1u);
    run.Signal(signal);
    EXPECT_EQ(run.Finish(), 128 + signal) << run.err();
    EXPECT_NE(run.out().find("STOPPED: stopped by signal " + std::to_string(signal)), std::string::npos)
        << run.out();
    EXPECT_TRUE(TempEntries().empty());
}

// The terminal closing (SIGHUP) stops a run as an interrupt or a termination does.
INSTANTIATE_TEST_SUITE_P(Signals, SimulateStopped, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) {
                             return info.param == SIGINT    ? "Interrupt"
                                    : info.param == SIGTERM ? "Terminate"
                                                            : "HangUp";
                         });

TEST_F(SimulateCommand, AFolderLeftByAKilledSimulatorGoesWithTheNextRun) {
    {
        ProgramRun killed({"--simulate", "1000000", "--players", "2", "--log"}, temp.Path());
        ASSERT_TRUE(killed.WaitForError("simulate: data folder ")) << killed.err();
        killed.Signal(SIGKILL);
        EXPECT_EQ(killed.Finish(), 128 + SIGKILL);
    }
    ASSERT_EQ(TempEntries().size(), 1u);
    // A folder of a simulator that still runs (this test's process stands in) is left alone.
    const std::string running = ScratchFolder::kPrefix + std::to_string(::getpid()) + "-abcdef";
    fs::create_directory(temp / running);

    std::string err;
    ASSERT_EQ(RunProgram(quick, temp.Path(), nullptr, &err), 0) << err;
    EXPECT_EQ(TempEntries(), std::vector<std::string>{running});
}

}  // namespace
