/*
 * Checks that sharing puts the invitation and the store link on the clipboard and shows a toast.
 * One test presses the main menu's button once per language; the other calls the component
 * directly to reach the fallback to English. The stored language selects the text, so it is set
 * before sharing.
 */
#include <gtest/gtest.h>

#include "engine/services/Clipboard.h"
#include "engine/services/Toast.h"
#include "game/looks/LocalizationManager.h"
#include "game/outreach/ShareApp.h"
#include "game/settings/Constants.h"
#include "tests/game/shell/MenuFixture.h"

namespace {

class ShareTest : public MenuFixture {
  protected:
    const std::string& Clipboard() {
        static std::string text;
        // The reference returned is to the same static string each time, so a later call
        // overwrites what an earlier one gave.
        text = engine::Clipboard::Current().GetText();
        return text;
    }
};

TEST_F(ShareTest, TheShareButtonCopiesTheTextOfThePlayersLanguageAndSaysSo) {
    struct Case {
        const char* language;
        std::string text;
        std::string toast;
    };
    const ShareApp texts;
    const Case cases[] = {
        {"Hindi", texts.hi, "निमंत्रण कॉपी हो गया: इसे किसी दोस्त को भेजें"},
        {"Gujarati", texts.gu, "આમંત્રણ કૉપી થઈ ગયું: તેને કોઈ મિત્રને મોકલો"},
        {"English", texts.en, "Invitation copied: paste it to a friend"},
    };
    for (const Case& c : cases) {
        UserPrefs::Language(c.language);
        Open(MainMenuScene::kName);
        ASSERT_TRUE(Press("BottomBar/Share")) << c.language;
        EXPECT_EQ(Clipboard(), c.text + "\n" + Constants::PLAYSTORELINK) << c.language;
        EXPECT_EQ(engine::Toast::history().back(), c.toast) << c.language;
    }
}

TEST_F(ShareTest, WithNoLanguageStoredTheEnglishTextGoesOut) {
    UserPrefs::Language("");
    engine::GameObject* go = engine::GameObject::Create("share");
    auto* share = go->AddComponent<ShareApp>();
    share->shareText();
    EXPECT_EQ(Clipboard(),
              "To Play Zarvel Game on Your Own Phone, Download Now  Zarvel!\n" + Constants::PLAYSTORELINK);
    EXPECT_EQ(engine::Toast::history().back(), "Invitation copied: paste it to a friend");
    // Marathi has no text of its own here and gets the English one.
    UserPrefs::Language("Marathi");
    EXPECT_EQ(share->getShreText(), share->en + "\n" + Constants::PLAYSTORELINK);
}

}  // namespace
