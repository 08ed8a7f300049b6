/*
 * Checks the player's profile from the first launch to the name editor, comparing what UserPrefs
 * stores with what the menu and the profile panel show. The first test calls the static
 * first-launch write on an empty store, while the others load the menu and work through its
 * labels, buttons and input field. The fixture's manager() dereferences the live instance, so a
 * menu is loaded before it is used. Changes are made through the store, the coin balance or typed
 * text, and the labels are then read back.
 */
#include "game/profile/UserProfileManager.h"

#include "engine/services/Toast.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/looks/LocalizationManager.h"
#include "game/looks/LocalizedText.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/UserPrefs.h"
#include "tests/game/profile/ProfileFixture.h"

namespace {

using profiletest::ProfileFixture;

class UserProfileManagerTest : public ProfileFixture {};

TEST_F(UserProfileManagerTest, TheFirstLaunchWritesTheStartingValuesOnce) {
    EXPECT_EQ(UserPrefs::Coins(), 0);  // a fresh store before the profile ran
    EXPECT_TRUE(UserProfileManager::WriteFirstLaunchValues());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isFirstGameLaunch"), 1);
    EXPECT_EQ(UserPrefs::Coins(), 10000);
    EXPECT_EQ(UserPrefs::UserName(), "Guest");
    EXPECT_EQ(UserPrefs::Background(), 0);
    EXPECT_EQ(UserPrefs::Sound(), 1);
    EXPECT_EQ(UserPrefs::Notification(), 1);
    EXPECT_EQ(UserPrefs::ClassicPoints(), 10);
    EXPECT_EQ(UserPrefs::StraightPoints(), 10);
    EXPECT_EQ(UserPrefs::OklahomaPoints(), 10);
    EXPECT_EQ(UserPrefs::Language(), "");
    // A balance other than the starting one makes a second write visible: it would put 10000 back.
    UserPrefs::Coins(250);
    EXPECT_FALSE(UserProfileManager::WriteFirstLaunchValues());
    EXPECT_EQ(UserPrefs::Coins(), 250);
}

TEST_F(UserProfileManagerTest, TheMenuOfAFirstLaunchShowsTheLanguageChooserAndTheStartingProfile) {
    LoadMenu();
    // The field tells whether an earlier launch was recorded: it is 0 in this first menu, although
    // the starting coins are already stored, and 1 after the next load.
    EXPECT_EQ(manager().isFirstGameLaunch, 0);
    EXPECT_EQ(UserPrefs::Coins(), 10000);
    EXPECT_TRUE(manager().languageSelcetionPanel->activeSelf());
    EXPECT_EQ(manager().mainCanvas_userName_text->text, "Guest");
    EXPECT_EQ(manager().mainCanvas_totalCoins_text->text, "$ 10 K");
    EXPECT_EQ(manager().mainCanvas_myProfile_image->sprite, userDP().getSprite(0));

    // Choosing Hindi stores it, hides the chooser, and the panel speaks Hindi.
    engine::GameObject* hindi = manager().languageSelcetionPanel->FindChild("Panel/हिन्दी");
    ASSERT_NE(hindi, nullptr);
    EXPECT_TRUE(hindi->GetComponent<engine::Button>()->Press());
    EXPECT_EQ(UserPrefs::Language(), "Hindi");
    EXPECT_FALSE(manager().languageSelcetionPanel->activeSelf());
    manager().ShowProfile(true);
    Step();
    engine::Text* title = manager().userProfile->FindChild("Panel/Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text, "प्रोफ़ाइल");
    // The font has to change along with the text, since the Hindi title is written in Devanagari.
    EXPECT_EQ(title->font, "devanagari");

    // The next start keeps the chooser away.
    LoadMenu();
    EXPECT_EQ(manager().isFirstGameLaunch, 1);
    EXPECT_FALSE(manager().languageSelcetionPanel->activeSelf());
}

TEST_F(UserProfileManagerTest, EveryCoinDisplayFollowsTheBalance) {
    LoadMenu();
    manager().ShowProfile(true);
    // 10000 and 2500 make 12500, shown as 12.5 K. Both labels follow without a call to
    // UpdateProfile.
    CoinBalance::Add(2500);
    EXPECT_EQ(manager().totalCoins->text, "$ 12.5 K");
    EXPECT_EQ(manager().mainCanvas_totalCoins_text->text, "$ 12.5 K");
    // Taking 20000 from 12500 stops at 0 and does not go negative.
    CoinBalance::Take(20000);
    EXPECT_EQ(manager().mainCanvas_totalCoins_text->text, "$ 0");
    UserPrefs::GamesPlayed(7);
    UserPrefs::GamesWon(3);
    // The game counts are written directly to the prefs, so the panel is refreshed by hand before
    // its labels are read.
    manager().UpdateProfile();
    EXPECT_EQ(manager().gamesPlayed->text, "7");
    EXPECT_EQ(manager().gamesWon->text, "3");
}

TEST_F(UserProfileManagerTest, TheNameEditorTakesTheNameUpToWhatFitsTheLabel) {
    UserPrefs::Language("English");
    LoadMenu();
    manager().ShowProfile(true);
    manager().OnClickNameEdit();
    ASSERT_TRUE(manager().nameInput->gameObject()->activeSelf());
    EXPECT_FALSE(manager().nameText->gameObject()->activeSelf());
    // The typing calls below are static and name no field, so the text reaches this one only while
    // it has the focus.
    EXPECT_TRUE(manager().nameInput->isFocused());
    EXPECT_EQ(manager().nameInput->text(), "Guest");

    // Typing past the limit is cut there, counted in letters, not bytes.
    engine::InputField::Backspace();
    for (int i = 0; i < 5; ++i)
        engine::InputField::Backspace();
    // These are 24 code points, with vowel signs counted on their own, and three bytes each in
    // UTF-8. A limit applied to bytes would cut the name far too early.
    engine::InputField::TypeText("सुरेशभाईपटेलअहमदाबादवाले");
    EXPECT_EQ(engine::InputField::CodePointCount(manager().nameInput->text()),
              UserProfileManager::kNameLimit);
    engine::InputField::Submit();
    // The field still holds the cut name after the submit, so its text serves as the expected
    // value for the store, the static copy and both labels.
    std::string name = manager().nameInput->text();
    EXPECT_EQ(UserPrefs::UserName(), name);
    EXPECT_EQ(UserProfileManager::_userName, name);
    EXPECT_EQ(manager().nameText->text, name);
    EXPECT_EQ(manager().mainCanvas_userName_text->text, name);
    EXPECT_FALSE(manager().nameInput->gameObject()->activeSelf());
    EXPECT_TRUE(manager().nameText->gameObject()->activeSelf());
    EXPECT_TRUE(manager().nameEditButton->activeSelf());

    // An empty or all-space name is refused: the last name stays, and a short message says why, in
    // the player's language. Closing the panel ends an edit the same way.
    for (const char* language : {"English", "Hindi", "Gujarati"}) {
        UserPrefs::Language(language);
        for (const char* typed : {"", "   "}) {
            // Opening the editor fills the field with the stored name again, so each turn has to
            // empty it before typing.
            manager().OnClickNameEdit();
            for (int i = 0; i < 20; ++i)
                engine::InputField::Backspace();
            engine::InputField::TypeText(typed);
            engine::InputField::Submit();
            EXPECT_EQ(UserPrefs::UserName(), name) << language;
            EXPECT_EQ(manager().nameText->text, name) << language;
            EXPECT_EQ(manager().mainCanvas_userName_text->text, name) << language;
            EXPECT_EQ(engine::Toast::history().back(), LocalizationManager::LookupOrEnglish("name_empty"))
                << language;
            EXPECT_FALSE(manager().nameInput->gameObject()->activeSelf());
        }
    }
    // Gujarati is still the language from the last turn of the loop. Comparing with the literal
    // text shows that the lookup did not fall back to English.
    EXPECT_EQ(LocalizationManager::LookupOrEnglish("name_empty"), "નામ ખાલી ન રાખી શકાય");
    manager().OnClickNameEdit();
    for (int i = 0; i < 20; ++i)
        engine::InputField::Backspace();
    // The field is empty at this point, so closing the panel has to refuse the edit just as a
    // submit does.
    manager().ShowProfile(false);
    EXPECT_EQ(UserPrefs::UserName(), name);
    EXPECT_FALSE(manager().userProfile->activeSelf());
}

}  // namespace
