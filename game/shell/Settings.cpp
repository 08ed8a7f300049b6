/*
 * Keeps the settings panel and the stored preferences in step. Each handler writes the player's
 * choice to UserPrefs first and then shows the controls again from what is stored, so the store
 * decides what the panel displays. Toggles are set without notification, so showing a value does
 * not count as a new choice. Sound can also change outside the panel, and a subscription held
 * while the component is enabled passes that on to its toggle.
 */
#include "game/shell/Settings.h"

#include "engine/ui/Image.h"
#include "game/looks/LocalizationManager.h"
#include "game/outreach/NotificationManager.h"
#include "game/settings/SoundManager.h"
#include "game/settings/UserPrefs.h"
#include "game/shell/SceneController.h"

void Settings::Start() {
    setupAudio();
    setupNotification();
    setLangButtons();
    setupTable();
}

namespace {

// The chosen button of a pair shown as chosen, the other one as any button.
void ShowChoice(const std::array<engine::Ref<engine::Button>, 2>& buttons, int chosen) {
    // The stored value is the index of the chosen button: 1 marks the second and frees the first.
    // A value other than 0 or 1 marks neither, and both can be pressed.
    for (int i = 0; i < 2; ++i)
        Settings::ShowChosen(buttons[i].get(), chosen == i);
}

}  // namespace

void Settings::setupTable() {
    if (opponentPointsToggle)
        opponentPointsToggle->SetIsOnWithoutNotify(UserPrefs::ShowOpponentPoints() != 0);
    ShowChoice(speedBtn, UserPrefs::AnimationSpeed());
    ShowChoice(strengthBtn, UserPrefs::OpponentStrength());
}

void Settings::setStrength(int strength) {
    // Reduced to 0 or 1 before storing, so the value is a valid index for ShowChoice; a strength
    // of 2 is stored as 0.
    UserPrefs::OpponentStrength(strength == 1 ? 1 : 0);
    setupTable();
}

void Settings::ShowChosen(engine::Button* button, bool chosen) {
    if (!button)
        return;
    button->interactable = !chosen;
    // Pressed in: the face a shade darker.
    if (auto* plate = button->GetComponent<engine::Image>())
        plate->color = chosen ? engine::Color{0.72f, 0.76f, 0.84f, 1} : engine::Color{1, 1, 1, 1};
    if (engine::GameObject* check = button->gameObject()->FindChild("Check"))
        check->SetActive(chosen);
}

void Settings::toggleOpponentPoints() {
    if (opponentPointsToggle)
        UserPrefs::ShowOpponentPoints(opponentPointsToggle->isOn() ? 1 : 0);
    setupTable();
}

void Settings::setSpeed(int speed) {
    UserPrefs::AnimationSpeed(speed == 1 ? 1 : 0);
    setupTable();
}

void Settings::setupNotification() {
    // Only 1 counts as on here, while for the sound switch any value but 0 does.
    if (notificationToggle)
        notificationToggle->SetIsOnWithoutNotify(UserPrefs::Notification() == 1);
}

void Settings::toggleNotification() {
    if (!notificationToggle)
        return;
    UserPrefs::Notification(notificationToggle->isOn() ? 1 : 0);
    if (NotificationManager::instance)
        NotificationManager::instance->ToggleNotification();
}

void Settings::OnEnable() {
    soundSub_ = SoundManager::statusChanged.Subscribe([this](bool on) {
        if (audioToggle)
            audioToggle->SetIsOnWithoutNotify(on);
    });
}

void Settings::OnDisable() {
    soundSub_.reset();
}

void Settings::setupAudio() {
    bool on = UserPrefs::Sound() != 0;
    UserPrefs::Sound(on ? 1 : 0);
    SoundManager::soundStatus = on;
    if (audioToggle)
        audioToggle->SetIsOnWithoutNotify(on);
    if (SoundManager::instance)
        SoundManager::instance->ShowIcon();
}

void Settings::toggleAudio() {
    if (audioToggle)
        UserPrefs::Sound(audioToggle->isOn() ? 1 : 0);
    setupAudio();
}

void Settings::setLangButtons() {
    static constexpr const char* kNames[3] = {"English", "Hindi", "Gujarati"};
    std::string stored = UserPrefs::Language();
    // The match is exact, so a stored name that is none of the three leaves every language button
    // enabled.
    for (int i = 0; i < 3; ++i)
        ShowChosen(languageBtn[i].get(), stored == kNames[i]);
}

void Settings::setFonts(int i) {
    const char* language = i == 3 ? "Gujarati" : i == 2 ? "Hindi" : "English";
    // Stored before the change is announced, so a listener that reads the language during the
    // event finds the new one.
    UserPrefs::Language(language);
    if (LocalizationManager::instance)
        LocalizationManager::instance->OnFontsChanged();
    else
        LocalizationManager::OnChangeFonts.Invoke();
    // This must come before the load: fontsChanged ends by hiding the loading cover, and run
    // afterwards it could take down the cover the load had just raised.
    if (SceneController::instance)
        SceneController::instance->fontsChanged();
    SceneController::Load(SceneController::MAINMENU);
    setLangButtons();
}

void Settings::TogglePanel(bool state) {
    // Values are read again only on opening, as they may have changed while the panel was out. The
    // language buttons are not among them; Start and setFonts keep those current.
    if (state) {
        setupAudio();
        setupTable();
        setupNotification();
    }
    if (shade)
        shade->SetActive(state);
    if (animator)
        animator->SetBool(SlideIn, state);
}
