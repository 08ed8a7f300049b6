// What the store had to do at start-up reaches the player once, as a toast in their language.
#include "game/shell/StoreNoticeToast.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/services/Toast.h"
#include "engine/store/DataFolder.h"
#include "engine/store/SettingsStore.h"
#include "game/settings/UserPrefs.h"
#include "tests/support/HeadlessFixture.h"

class StoreNoticeToastTest : public testsupport::HeadlessFixture {
  protected:
    // Closes the store, writes junk over it and opens it again, as a start-up after damage would.
    void DamageAndReopen() {
        const auto file = engine::DataFolder::File("settings.db");
        engine::SettingsStore::Close();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
        std::string error;
        ASSERT_TRUE(engine::SettingsStore::Open(file, &error)) << error;
    }
};

TEST_F(StoreNoticeToastTest, AStoreStartedAfreshIsToldOnceInEnglishBeforeALanguageIsChosen) {
    DamageAndReopen();
    engine::GameObject::Create("Controller")->AddComponent<StoreNoticeToast>();
    Step(3);
    ASSERT_EQ(engine::Toast::history().size(), 1u);
    EXPECT_EQ(engine::Toast::history()[0],
              "Your saved game was damaged and could not be restored, so the game starts afresh.");
}

TEST_F(StoreNoticeToastTest, ARestoredStoreIsToldInThePlayersLanguage) {
    UserPrefs::Language("Hindi");
    UserPrefs::Coins(4321);
    ASSERT_TRUE(engine::SettingsStore::Instance().Backup());
    DamageAndReopen();
    EXPECT_EQ(UserPrefs::Coins(), 4321);
    engine::GameObject::Create("Controller")->AddComponent<StoreNoticeToast>();
    Step();
    ASSERT_EQ(engine::Toast::history().size(), 1u);
    EXPECT_EQ(engine::Toast::history()[0],
              "आपका सहेजा गया खेल खराब हो गया था, उसे आखिरी सही प्रति से वापस लाया गया है।");
}
