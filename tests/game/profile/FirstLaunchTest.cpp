#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "game/profile/UserProfileManager.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/Constants.h"
#include "game/settings/UserPrefs.h"
#include "tests/support/HeadlessFixture.h"

namespace {

class FirstLaunchTest : public testsupport::HeadlessFixture {};

// Runs one SQL text on the store's file through a connection of its own.
void OnTheStoreFile(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(engine::DataFolder::File("settings.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A write refused part way through (here by a trigger on one key, as a full disk or a kill would
// cut it) leaves none of the first-launch values, so the next start writes them all.
TEST_F(FirstLaunchTest, IsWrittenWhollyOrNotAtAll) {
    int shown = -1;
    auto display = CoinBalance::OnChanged.Subscribe([&](int coins) { shown = coins; });
    for (const std::string& key : {std::string("isFirstGameLaunch"), Constants::coin, Constants::userName,
                                   Constants::sound, Constants::oklahoma}) {
        SCOPED_TRACE(key);
        OnTheStoreFile("CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = '" + key +
                       "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
        UserProfileManager::WriteFirstLaunchValues();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("isFirstGameLaunch"), 0);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(Constants::coin));
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(Constants::userName));
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(Constants::oklahoma));
        EXPECT_EQ(shown, 0);
        OnTheStoreFile("DROP TRIGGER refuse");
    }
    EXPECT_TRUE(UserProfileManager::WriteFirstLaunchValues());
    EXPECT_EQ(UserPrefs::Coins(), 10000);
    EXPECT_EQ(UserPrefs::UserName(), "Guest");
    EXPECT_EQ(UserPrefs::OklahomaPoints(), 10);
}

}  // namespace
