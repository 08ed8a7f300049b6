// The program and its data folder: one program per folder, and what it finds wrong with the settings
// store said on standard error whether or not --log is given.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/FolderLock.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsStore.h"
#include "game/settings/CoinBalance.h"
#include "tests/app/ProgramRun.h"
#include "tests/engine/store/TempDir.h"

namespace {

namespace fs = std::filesystem;
using apptest::RunProgram;

// The tests prepare the store in this process, close it, run the program on the same folder and
// then look at what it left there. The program's temporary folder and its picture are kept apart
// in temp, so data holds only the player's files.
class StoreCommand : public ::testing::Test {
  protected:
    std::vector<std::string> Screenshot() const {
        return {"--data-dir", data.Path().string(), "--screenshot", (temp / "shot.png").string(), "--frames",
                "1"};
    }
    // A player with 4321 coins in the data folder, with a copy of the store when asked.
    void MakePlayer(bool withCopy) {
        ASSERT_TRUE(engine::SettingsStore::Open(store, nullptr));
        engine::PlayerPrefs::SetInt("isFirstGameLaunch", 1);
        CoinBalance::Set(4321);
        // Save is what leaves a copy to restore from; without it the store is closed with none
        // beside it.
        if (withCopy) {
            ASSERT_TRUE(engine::PlayerPrefs::Save());
        }
        engine::SettingsStore::Close();
    }
    void DamageStore() {
        std::string bytes = engine::storetest::ReadBytes(store);
        ASSERT_GT(bytes.size(), 100u);
        // Overwrites bytes 16 to 99 and keeps the length and the rest as they were. The size check
        // above keeps the loop inside the string.
        for (size_t i = 16; i < 100; ++i)
            bytes[i] = static_cast<char>(0xA5);
        engine::storetest::WriteBytes(store, bytes);
    }
    int StoredCoins() {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method
        // returns an int.
        EXPECT_TRUE(engine::SettingsStore::Open(store, nullptr));
        const int coins = CoinBalance::Coins();
        engine::SettingsStore::Close();
        return coins;
    }

    engine::storetest::TempDir temp;
    engine::storetest::TempDir data;
    // Built from data, so it must be declared after it.
    fs::path store = data / "settings.db";
};

TEST_F(StoreCommand, ASecondProgramOnTheSameDataFolderSaysSoAndStops) {
    std::string error;
    // This process holds the lock in place of a first program.
    ASSERT_TRUE(engine::FolderLock::Acquire(data.Path(), &error)) << error;
    const std::vector<std::string> simulate{"--simulate", "1",          "--players",
                                            "2",          "--data-dir", data.Path().string()};
    for (const auto& args : {Screenshot(), simulate}) {
        SCOPED_TRACE(args[0]);
        std::string err;
        EXPECT_EQ(RunProgram(args, temp.Path(), nullptr, &err), 1);
        EXPECT_NE(err.find("already running with the data folder " + data.Path().string()), std::string::npos)
            << err;
        EXPECT_EQ(err.find("message box"), std::string::npos)
            << "headless, it stays on the terminal: " << err;
    }
    // No player was made in this test, so a store here could only come from one of the refused
    // runs.
    EXPECT_FALSE(fs::exists(store)) << "the second program must not touch the store";
    engine::FolderLock::Release();
    std::string err;
    // The same arguments succeed once the lock is released, so the lock was the reason for the
    // refusal.
    EXPECT_EQ(RunProgram(Screenshot(), temp.Path(), nullptr, &err), 0) << err;
}

TEST_F(StoreCommand, ADamagedStoreIsRestoredAndSaidSoWithoutTheLog) {
    // The copy is made before the damage, so it still holds the 4321 coins; a fresh store would
    // give 10000.
    MakePlayer(true);
    DamageStore();
    std::string err;
    ASSERT_EQ(RunProgram(Screenshot(), temp.Path(), nullptr, &err), 0) << err;
    EXPECT_NE(err.find("tonk: settings store " + store.string() + " is damaged"), std::string::npos) << err;
    EXPECT_NE(err.find("restored the last good copy"), std::string::npos) << err;
    EXPECT_EQ(StoredCoins(), 4321);
}

TEST_F(StoreCommand, ADamagedStoreWithoutACopyStartsAfreshAndSaysSo) {
    MakePlayer(false);
    DamageStore();
    std::string err;
    ASSERT_EQ(RunProgram(Screenshot(), temp.Path(), nullptr, &err), 0) << err;
    EXPECT_NE(err.find("started a fresh store"), std::string::npos) << err;
    // A new player's balance, which tells a fresh store from the 4321 coins written above.
    EXPECT_EQ(StoredCoins(), 10000);
}

TEST_F(StoreCommand, ACleanExitKeepsACopyOfTheStore) {
    // Made without a copy, so the backup found at the end comes from the program's own run.
    MakePlayer(false);
    std::string err;
    ASSERT_EQ(RunProgram(Screenshot(), temp.Path(), nullptr, &err), 0) << err;
    EXPECT_EQ(err, "");
    EXPECT_TRUE(fs::exists(data / "settings.db.backup"));
}

}  // namespace
