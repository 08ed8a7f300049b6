/*
 * Checks the boot values and the values written at a first launch. The launch tests call
 * FirstLaunch::Apply and read the results back through UserPrefs and PlayerPrefs. To make a write
 * fail midway, a second SQLite connection puts a trigger into the same settings file, and the
 * trigger has to be dropped before a launch can succeed.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "game/settings/BootValue.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/Constants.h"
#include "game/settings/FirstLaunch.h"
#include "game/settings/UserPrefs.h"
#include "tests/support/HeadlessFixture.h"

namespace {

TEST(BootValueTest, FollowsTheBalance) {
    struct Case {
        long long coins;
        int boot;
    };
    for (Case c : {Case{0, 100}, Case{50, 100}, Case{1000, 100}, Case{1500, 100}, Case{2000, 200},
                   Case{10000, 1000}, Case{500000, 50000}, Case{600000, 30000}, Case{5000001, 166600},
                   Case{10000001, 250000}, Case{100000000, 2000000}, Case{200000000, 1500000}})
        EXPECT_EQ(BootValue::chooseBootValue(c.coins), c.boot) << c.coins;
}

class FirstLaunchTest : public testsupport::HeadlessFixture {};

TEST_F(FirstLaunchTest, WritesTheStartingValuesOnlyOnce) {
    EXPECT_EQ(UserPrefs::Coins(), 0);
    EXPECT_TRUE(FirstLaunch::Apply());
    EXPECT_EQ(UserPrefs::Coins(), 10000);
    EXPECT_EQ(UserPrefs::UserName(), "Guest");
    EXPECT_EQ(UserPrefs::Sound(), 1);
    EXPECT_EQ(UserPrefs::Notification(), 1);
    EXPECT_EQ(UserPrefs::ClassicPoints(), 10);
    EXPECT_EQ(UserPrefs::Language(), "");
    // A balance other than the grant of 10000 makes a second grant visible.
    UserPrefs::Coins(250);
    EXPECT_FALSE(FirstLaunch::Apply());
    EXPECT_EQ(UserPrefs::Coins(), 250);
}

// Runs one SQL text on the store's file through a connection of its own.
void OnTheStoreFile(const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(sqlite3_open(engine::DataFolder::File("settings.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A write refused part way through (here by a trigger on one key, as a full disk or a kill would
// cut it) leaves none of the first-launch values, so the next start writes them all.
TEST_F(FirstLaunchTest, IsWrittenWhollyOrNotAtAll) {
    // No balance is -1, so the 0 expected below proves that a change event arrived and carried the
    // balance left after the refused write.
    int shown = -1;
    auto display = CoinBalance::OnChanged.Subscribe([&](int coins) { shown = coins; });
    for (const std::string& key : {std::string("isFirstGameLaunch"), Constants::coin, Constants::userName,
                                   Constants::sound, Constants::oklahoma}) {
        SCOPED_TRACE(key);
        // ABORT undoes just the refused statement and leaves an open transaction standing, so
        // values written before it vanish only if the store rolls them back. The trigger is part
        // of the file's schema and therefore acts on the store's own connection too.
        OnTheStoreFile("CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = '" + key +
                       "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
        FirstLaunch::Apply();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("isFirstGameLaunch"), 0);
        // HasKey tells a missing key from a stored default, which a plain read could not.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(Constants::coin));
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(Constants::userName));
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(Constants::oklahoma));
        EXPECT_EQ(shown, 0);
        // The next pass creates a trigger of the same name, which would fail if this one still
        // stood.
        OnTheStoreFile("DROP TRIGGER refuse");
    }
    EXPECT_TRUE(FirstLaunch::Apply());
    EXPECT_EQ(UserPrefs::Coins(), 10000);
    EXPECT_EQ(UserPrefs::UserName(), "Guest");
    EXPECT_EQ(UserPrefs::OklahomaPoints(), 10);
}

}  // namespace
