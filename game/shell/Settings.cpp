#include "game/shell/Settings.h"

#include "game/looks/LocalizationManager.h"
#include "game/settings/SoundManager.h"
#include "game/settings/UserPrefs.h"
#include "game/shell/SceneController.h"

void Settings::Start() {
    setupAudio();
    setLangButtons();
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
    for (int i = 0; i < 3; ++i)
        if (languageBtn[i])
            languageBtn[i]->interactable = stored != kNames[i];
}

void Settings::setFonts(int i) {
    const char* language = i == 3 ? "Gujarati" : i == 2 ? "Hindi" : "English";
    UserPrefs::Language(language);
    if (LocalizationManager::instance)
        LocalizationManager::instance->OnFontsChanged();
    else
        LocalizationManager::OnChangeFonts.Invoke();
    if (SceneController::instance)
        SceneController::instance->fontsChanged();
    SceneController::Load(SceneController::MAINMENU);
    setLangButtons();
}

void Settings::TogglePanel(bool state) {
    if (state)
        setupAudio();
    if (animator)
        animator->SetBool(SlideIn, state);
}
