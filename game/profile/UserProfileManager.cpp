/*
 * Keeps the profile panel and the main menu showing the same name, coins and picture. Awake writes
 * the first-launch values where needed and loads the name, Start fills the texts and pictures, and
 * between OnEnable and OnDisable a coin subscription rewrites the coin texts by itself. The name
 * passes from the store to _userName and on to the labels; an edit starts in OnClickNameEdit and
 * ends in EditName, which puts the typed text into _userName, the labels and the store.
 */
#include "game/profile/UserProfileManager.h"

#include "engine/core/MakeSingleton.h"
#include "engine/core/Statics.h"
#include "engine/services/Toast.h"
#include "engine/store/PlayerPrefs.h"
#include "game/looks/LocalizationManager.h"
#include "game/profile/MediaSelector.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/CoinFormat.h"
#include "game/settings/Constants.h"
#include "game/settings/UserPrefs.h"

namespace {

const bool kStaticsReset = engine::Statics::Register([] {
    UserProfileManager::instance = nullptr;
    UserProfileManager::_userName = "Guest";
});

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text)
        text->text = value;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

bool UserProfileManager::WriteFirstLaunchValues() {
    // Any value but 0 means the set was written before, so later starts leave the player's own
    // settings alone.
    if (engine::PlayerPrefs::GetInt("isFirstGameLaunch") != 0)
        return false;
    // One transaction: a kill or a refused write part way through must not leave the flag set
    // without the coins and name that go with it.
    return CoinBalance::SetTogether(Constants::INIT_CHIPS(), [] {
        engine::PlayerPrefs::SetInt("isFirstGameLaunch", 1);
        UserPrefs::UserName("Guest");
        UserPrefs::Background(0);
        UserPrefs::Sound(1);
        UserPrefs::Notification(1);
        UserPrefs::ClassicPoints(10);
        UserPrefs::StraightPoints(10);
        UserPrefs::OklahomaPoints(10);
    });
}

void UserProfileManager::Awake() {
    if (!engine::MakeSingleton(this, engine::SecondCopy::DestroyComponent))
        return;
    // Read before the write below, which turns the stored flag to 1: on a first launch this field
    // therefore stays 0.
    isFirstGameLaunch = engine::PlayerPrefs::GetInt("isFirstGameLaunch");
    // Must come before the name is read, so that a first launch finds "Guest" in the store.
    WriteFirstLaunchValues();
    SetShown(languageSelcetionPanel, UserPrefs::Language().empty());
    _userName = UserPrefs::UserName();
    if (nameInput)
        nameInput->characterLimit = kNameLimit;
}

void UserProfileManager::Start() {
    UpdateProfile();
}

void UserProfileManager::OnEnable() {
    // The callback holds a Ref and tests it, so a coin change that arrives after this component is
    // gone does nothing.
    engine::Ref<UserProfileManager> self(this);
    coins_ = CoinBalance::OnChanged.Subscribe([self](int) {
        if (self)
            self->updateCoins();
    });
}

void UserProfileManager::OnDisable() {
    coins_.reset();
}

void UserProfileManager::OnDestroy() {
    engine::ReleaseSingleton(this);
}

void UserProfileManager::UpdateProfile() {
    ShowPicture(MediaSelector::ChosenPicture());
    SetText(nameText, _userName);
    SetText(mainCanvas_userName_text, _userName);
    updateCoins();
    SetText(gamesPlayed, std::to_string(UserPrefs::GamesPlayed()));
    SetText(gamesWon, std::to_string(UserPrefs::GamesWon()));
}

void UserProfileManager::updateCoins() {
    const std::string coins = GetStringFromCoin(CoinBalance::Coins());
    SetText(totalCoins, coins);
    SetText(mainCanvas_totalCoins_text, coins);
}

void UserProfileManager::ShowPicture(const engine::Sprite& picture) {
    for (const engine::Ref<engine::Image>& image : {myProfileImage, mainCanvas_myProfile_image})
        if (image) {
            image->sprite = picture;
            image->preserveAspect = true;
        }
}

void UserProfileManager::OnClickNameEdit() {
    SetShown(nameText ? engine::Ref<engine::GameObject>(nameText->gameObject()) : nullptr, false);
    SetShown(nameEditButton, false);
    SetShown(nameSaveButton, true);
    if (!nameInput)
        return;
    nameInput->characterLimit = kNameLimit;
    nameInput->gameObject()->SetActive(true);
    // Filled in without notifying, so that putting the current name in does not pass for typing.
    nameInput->SetTextWithoutNotify(_userName);
    nameInput->ActivateInputField();
}

void UserProfileManager::EditName() {
    if (!nameInput || !nameInput->gameObject()->activeSelf())
        return;
    // Copied before the field is hidden. The name is not trimmed: " Ann" has its first non-blank
    // at position 1, passes the test below and is stored with its space.
    const std::string typed = nameInput->text();
    // An empty or all-space name would vanish everywhere: the last one stays, and the player is told.
    if (typed.find_first_not_of(" \t\r\n") == std::string::npos)
        engine::Toast::Show(LocalizationManager::LookupOrEnglish(kNameEmptyKey));
    else
        _userName = typed;
    SetText(nameText, _userName);
    UserPrefs::UserName(_userName);
    // Hiding the field ends its edit; its end-of-edit call finds it hidden and returns above.
    nameInput->gameObject()->SetActive(false);
    SetShown(nameText ? engine::Ref<engine::GameObject>(nameText->gameObject()) : nullptr, true);
    SetShown(nameEditButton, true);
    SetShown(nameSaveButton, false);
    UpdateProfile();
}

void UserProfileManager::ShowProfile(bool show) {
    // Closing in mid-edit goes through EditName, so a typed name is kept and the label and buttons
    // are back in place for the next opening.
    if (!show && nameInput && nameInput->gameObject()->activeSelf())
        EditName();
    SetShown(userProfile, show);
    if (show)
        UpdateProfile();
}

void UserProfileManager::OnLanguageChosen(int i) {
    UserPrefs::Language(i == 3 ? "Gujarati" : i == 2 ? "Hindi" : "English");
    // With no manager present the font event is raised directly, so its listeners are still told
    // of the new language.
    if (LocalizationManager::instance)
        LocalizationManager::instance->OnFontsChanged();
    else
        LocalizationManager::OnChangeFonts.Invoke();
    SetShown(languageSelcetionPanel, false);
    UpdateProfile();
}
