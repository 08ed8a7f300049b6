#include "game/shell/GameSettings.h"

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/services/Ads.h"
#include "engine/ui/EventSystem.h"
#include "game/looks/LocalizationManager.h"
#include "game/outreach/AdManager.h"
#include "game/settings/TablePace.h"
#include "game/shell/SceneController.h"
#include "game/shell/WindowManager.h"
#include "game/table/BoardManager.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] { GameSettings::slideIn = false; });

// The banner at the top of the table goes while the menu or the quit question covers the table.
void Banner(void (AdManager::*call)()) {
    if (AdManager::instance)
        (AdManager::instance.get()->*call)();
}
}  // namespace

void GameSettings::Awake() {
    // A new table starts with its menu closed, whatever the last table was left with.
    slideIn = false;
    if (settinButtonImage)
        settinButtonImage->sprite = slideIn ? slideInImg : slideOutImg;
    // The menu comes in where the last table left it.
    if (animator)
        animator->SetBool(kSlideParameter, slideIn);
    if (Overlay)
        Overlay->SetActive(false);
    if (exit)
        exit->SetActive(false);
}

void GameSettings::OnEnable() {
    backSub_ = engine::EventSystem::backKeyPressed.Subscribe([this] { OnBackKey(); });
}

void GameSettings::OnDisable() {
    backSub_.reset();
}

void GameSettings::OnBackKey() {
    // A quit confirmation of the window manager owns the back key while it is in the scene, so one
    // press never opens two.
    if (WindowManager::AnyActive())
        return;
    // A full-screen ad keeps the back key to itself while it is up.
    if (engine::Ads::fullScreenShowing())
        return;
    if (exit && !exit->activeSelf())
        OpenQuitPanel();
}

void GameSettings::Toggle() {
    slideIn = !slideIn;
    if (animator)
        animator->SetBool(kSlideParameter, slideIn);
    if (settinButtonImage)
        settinButtonImage->sprite = slideIn ? slideInImg : slideOutImg;
    if (Overlay)
        Overlay->SetActive(slideIn);
    Banner(slideIn ? &AdManager::HideBanner : &AdManager::ShowBannerAd);
}

void GameSettings::OpenQuitPanel() {
    if (exit)
        exit->SetActive(true);
    OnExitClick();
}

std::string GameSettings::WarningText(int round, int boot, bool roundOver) {
    if (round != 0 && !roundOver)
        return LocalizationManager::LookupOrEnglish(kLostBootBeforeKey) + std::to_string(boot) +
               LocalizationManager::LookupOrEnglish(kLostBootAfterKey);
    return LocalizationManager::LookupOrEnglish(kQuitSureKey);
}

bool GameSettings::RoundOver() {
    // Every end of a round sets its own state; before it runs (the deal) the stake is already in.
    const BoardManager* board = BoardManager::instance.get();
    return board && board->gameState != Enums::GameState::None &&
           board->gameState != Enums::GameState::Running;
}

void GameSettings::OnExitClick() {
    if (warningText)
        warningText->text = WarningText(BoardManager::round, BoardManager::betCoins, RoundOver());
    engine::Time::SetTimeScale(0);
    Banner(&AdManager::HideBanner);
}

void GameSettings::DoConfirmQuitYes() {
    engine::Time::SetTimeScale(1);
    BoardManager::currentTurn = 0;
    BoardManager::betCoins = 0;
    Banner(&AdManager::DestroyBanner);
    SceneController::Load(SceneController::MAINMENU);
}

void GameSettings::DoConfirmQuitNo() {
    // Back to the table at its own pace.
    TablePace::Apply();
    Banner(&AdManager::ShowBannerAd);
}
