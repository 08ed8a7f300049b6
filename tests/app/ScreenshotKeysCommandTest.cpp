// The screenshot mode presses the keys the game binds, as a player at the keyboard does: `?` (the
// hint), the letters and the named keys; a key it cannot press is refused in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "game/settings/UserPrefs.h"
#include "tests/app/ProgramRun.h"
#include "tests/engine/store/TempDir.h"

namespace {

using apptest::RunProgram;

class ScreenshotKeysCommand : public ::testing::Test {
  protected:
    // Your first turn at a two-seat table, then the keys.
    int Run(const std::vector<std::string>& keys, std::string* err) {
        std::vector<std::string> args{"--data-dir",   data.Path().string(),
                                      "--language",   "English",
                                      "--players",    "2",
                                      "--seed",       "3",
                                      "--frames",     "75",
                                      "--screenshot", (temp / "shot.png").string()};
        for (const std::string& key : keys) {
            args.push_back("--key");
            args.push_back(key);
        }
        return RunProgram(args, temp.Path(), nullptr, err);
    }
    int HintsUsed() {
        EXPECT_TRUE(engine::SettingsStore::Open(data / "settings.db", nullptr));
        const int used = UserPrefs::HintsUsed();
        engine::SettingsStore::Close();
        return used;
    }

    engine::storetest::TempDir temp;
    engine::storetest::TempDir data;
};

TEST_F(ScreenshotKeysCommand, TheHintKeyIsPressedAtTheTable) {
    std::string err;
    // The first press may come before the turn; the second is at it.
    ASSERT_EQ(Run({"?", "?"}, &err), 0) << err;
    EXPECT_GE(HintsUsed(), 1);
}

TEST_F(ScreenshotKeysCommand, EveryBoundKeyIsTakenAndAnyOtherRefused) {
    std::string err;
    EXPECT_EQ(Run({"O", "h", "pageup", "pagedown", "home", "end", "left", "space", "enter"}, &err), 0) << err;
    EXPECT_EQ(HintsUsed(), 0);
    for (const char* bad : {"5", "!", "??", "", "PageUp"}) {
        EXPECT_EQ(Run({bad}, &err), 2) << bad;
        EXPECT_NE(err.find("--key"), std::string::npos) << bad << ": " << err;
        EXPECT_NE(err.find("a letter, ?, left"), std::string::npos) << bad << ": " << err;
    }
}

}  // namespace
