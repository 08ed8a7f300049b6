/*
 * Checks that the static preference calls pass straight through to the settings store. Values are
 * written with the store open, looked for while it is closed, and read again after it is reopened
 * from the same file.
 */
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/store/SettingsStore.h"
#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

// The facade always reaches the store that is current at the time of the call.
TEST(PlayerPrefsTest, FollowsTheCurrentStore) {
    storetest::TempDir dir;
    ASSERT_TRUE(SettingsStore::Open(dir / "settings.db", nullptr));
    PlayerPrefs::SetInt("Coins", 10000);
    PlayerPrefs::SetFloat("coin", 10000.0f);
    PlayerPrefs::SetString("name", "Guest");
    EXPECT_EQ(SettingsStore::Instance().GetInt("Coins"), 10000);

    SettingsStore::Close();
    // With the file closed, a store in memory answers, and it knows none of the saved keys.
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");

    ASSERT_TRUE(SettingsStore::Open(dir / "settings.db", nullptr));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 10000);
    EXPECT_EQ(PlayerPrefs::GetFloat("coin"), 10000.0f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Guest");
    PlayerPrefs::DeleteKey("Coins");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), -1);
    // "name" is still stored at this point, so the check below has something to lose.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    SettingsStore::Close();
}

}  // namespace
}  // namespace engine
