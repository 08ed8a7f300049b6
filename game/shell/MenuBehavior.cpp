#include "game/shell/MenuBehavior.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/services/Ads.h"
#include "engine/services/GalleryPicker.h"
#include "engine/services/Toast.h"
#include "engine/ui/Animator.h"
#include "engine/ui/BackKeyCloses.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ParticleBurst.h"
#include "game/looks/LocalizationManager.h"
#include "game/outreach/AdManager.h"
#include "game/outreach/MoreGames.h"
#include "game/profile/StorageHandler.h"
#include "game/settings/BootValue.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/UserPrefs.h"
#include "game/shell/CustomeTable.h"
#include "game/shell/SceneController.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/Settlement.h"

namespace {

const bool kStaticsReset = engine::Statics::Register([] {
    MenuBehavior::instance = nullptr;
    MenuBehavior::pendingQuickStart.reset();
});

engine::Animator* AnimatorOf(engine::GameObject* panel) {
    return panel ? panel->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

void MenuBehavior::Awake() {
    engine::MakeSingleton(this, engine::SecondCopy::DestroyObject);
}

void MenuBehavior::OnDestroy() {
    engine::ReleaseSingleton(this);
}

void MenuBehavior::OnEnable() {
    backSub_ = engine::EventSystem::backKeyPressed.Subscribe([this] { OnBackKey(); });
    // A check that finds the connection gone (or back) takes the free-coins button away (or back).
    onlineSub_ = AdManager::onInternetChecked.Subscribe([this](bool online) {
        if (freeCoins)
            freeCoins->SetActive(online);
    });
}

void MenuBehavior::OnDisable() {
    backSub_.reset();
    onlineSub_.reset();
}

void MenuBehavior::Start() {
    if (menuContent)
        homeX_ = menuContent->transform().localPosition.x;
    if (KnockOption)
        KnockOption->SetActive(false);
    if (NoKnockOption)
        NoKnockOption->SetActive(false);
    if (engine::SceneManager::activeSceneName() == SceneController::MAINMENU)
        ShowTryMoreApps(false);
    // The free-coins video needs a connection; until the ad controller reports one the button stays hidden.
    // The free coins are a video: offered only with a connection.
    if (freeCoins)
        freeCoins->SetActive(AdManager::isInternetAvailabel());
    if (pendingQuickStart)
        StartCoroutine(StartWhenLanguageChosen());
}

engine::Routine MenuBehavior::StartWhenLanguageChosen() {
    // The language chooser covers the menu while no language is stored.
    co_await engine::WaitUntil{[] { return !UserPrefs::Language().empty(); }};
    if (!pendingQuickStart)
        co_return;
    QuickStart start = *pendingQuickStart;
    pendingQuickStart.reset();
    SceneConfig(start.mode, start.players, start.boot);
}

void MenuBehavior::OnModeButtonClick(int choice) {
    if (choice != 1 && choice != 2)
        return;
    engine::GameObject* own = (choice == 1 ? KnockOption : NoKnockOption).get();
    engine::GameObject* other = (choice == 1 ? NoKnockOption : KnockOption).get();
    float target = choice == 1 ? kKnockSlideX : kNoKnockSlideX;
    if (own && own->activeSelf()) {
        if (engine::Animator* animator = AnimatorOf(own))
            animator->Play("Close");
        StartCoroutine(HidePanelAfterClose(own));
        // With no panel open the row goes back where it started, both mode buttons in view.
        StopCoroutine(slide_);
        slide_ = StartCoroutine(SlideMenu(homeX_));
    } else if (own) {
        own->SetActive(true);
        if (engine::Animator* animator = AnimatorOf(own))
            animator->Play("Open");
        StopCoroutine(slide_);
        if (auto* group = menuContent ? menuContent->GetComponent<engine::CanvasGroup>() : nullptr)
            group->interactable = true;
        slide_ = StartCoroutine(SlideMenu(target));
    }
    if (other)
        other->SetActive(false);
}

engine::Routine MenuBehavior::HidePanelAfterClose(engine::Ref<engine::GameObject> panel) {
    co_await engine::WaitForSeconds{kPanelCloseSeconds};
    // Opened again meanwhile: it stays.
    engine::Animator* animator = AnimatorOf(panel.get());
    if (panel && (!animator || animator->currentState() == "Close"))
        panel->SetActive(false);
}

engine::Routine MenuBehavior::SlideMenu(float targetX) {
    if (!menuContent)
        co_return;
    const engine::Vec3 start = menuContent->transform().localPosition;
    const engine::Vec3 target{targetX, 0, 0};
    // The row's buttons move under the pointer while it slides: they take no taps until it rests,
    // so a quick second tap cannot land on a start button that slid there.
    engine::Ref<engine::CanvasGroup> group = menuContent->GetComponent<engine::CanvasGroup>();
    if (group)
        group->interactable = false;
    float t = 0;
    while (t < 1) {
        co_await engine::WaitForEndOfFrame{};
        if (!menuContent)
            co_return;
        t += engine::Time::deltaTime() / static_cast<float>(kSlideSeconds);
        float c = std::clamp(t, 0.0f, 1.0f);
        float eased = c * c * (3 - 2 * c);
        menuContent->transform().localPosition = start + (target - start) * eased;
    }
    if (group)
        group->interactable = true;
}

void MenuBehavior::OnClick(int choice) {
    switch (choice) {
        case 1:
            SceneConfig(Enums::GameMode::Knock, 2, 0);
            break;
        case 2:
            SceneConfig(Enums::GameMode::Knock, 3, 0);
            break;
        case 3:
            SceneConfig(Enums::GameMode::NoKnock, 2, 0);
            break;
        case 4:
            SceneConfig(Enums::GameMode::NoKnock, 3, 0);
            break;
        case 5:
            // The custom table plays the mode and seats set on its toggles, for the slider's boot.
            SceneConfig(BoardManager::mode, Dealer::noOfPlayer, CustomeTable::betCoins);
            break;
        case 10:
            DoExit();
            break;
        default:
            break;
    }
}

void MenuBehavior::SceneConfig(Enums::GameMode mode, int noPlayer, int betAmt) {
    int coins = CoinBalance::Coins();
    if (coins == 0 || coins < betAmt) {
        if (notice)
            notice->SetActive(true);
        return;
    }
    BoardManager::mode = mode;
    Dealer::noOfPlayer = noPlayer;
    if (betAmt == 0)
        betAmt = chooseBootValue();
    // The pot of a larger stake would not fit the balance's range.
    BoardManager::betCoins = std::min(betAmt, Settlement::MaxStake(noPlayer));
    SceneController::Load(SceneController::GAME);
}

int MenuBehavior::chooseBootValue() {
    return BootValue::chooseBootValue(CoinBalance::Coins());
}

void MenuBehavior::ShowCoinExplosion() {
    if (!CoinExplosion)
        return;
    CoinExplosion->SetActive(true);
    if (auto* particles = CoinExplosion->GetComponentInChildren<engine::ParticleBurst>())
        particles->Play();
    StopCoroutine(explosion_);
    explosion_ = StartCoroutine(StopCoinExplosion());
}

engine::Routine MenuBehavior::StopCoinExplosion() {
    co_await engine::WaitForSeconds{kCoinExplosionSeconds};
    if (!CoinExplosion)
        co_return;
    if (auto* particles = CoinExplosion->GetComponentInChildren<engine::ParticleBurst>())
        particles->Stop();
    CoinExplosion->SetActive(false);
}

void MenuBehavior::OnBackKey() {
    // While the picture browser is up the back key closes it, and only it.
    if (engine::GalleryPicker::Current().isOpen())
        return;
    // A full-screen ad keeps the back key to itself while it is up.
    if (engine::Ads::fullScreenShowing())
        return;
    exitCount += 1;
    engine::Toast::Show(LocalizationManager::LookupOrEnglish(kExitToastKey));
    if (!exitReset_.running())
        exitReset_ = StartCoroutine(ResetExitCount());
    if (exitCount >= 2) {
        StopCoroutine(exitReset_);
        DoExit();
    }
}

engine::Routine MenuBehavior::ResetExitCount() {
    co_await engine::WaitForSeconds{kExitWindow};
    exitCount = 0;
}

void MenuBehavior::DoExit() {
    exitCount = 0;
    // The ad controller's connectivity flag (through the list, which a test may tell otherwise).
    if (!MoreGames::Online()) {
        ShowTryMoreApps(true);
        return;
    }
    // Online: the stored list of more games is shown, built from its file; without one the app quits.
    if (!StorageHandler::LoadData(MoreGames::kCacheName)) {
        engine::Application::Quit();
        return;
    }
    ShowTryMoreApps(true);
    MoreGames::isLoaded = true;
    MoreGames::startLoading = true;
}

void MenuBehavior::ShowTryMoreApps(bool shown) {
    if (!TryMoreAppsPopUp)
        return;
    TryMoreAppsPopUp->alpha = shown ? 1.0f : 0.0f;
    TryMoreAppsPopUp->interactable = shown;
    TryMoreAppsPopUp->blocksRaycasts = shown;
    // The back key is the popup's from now on, not from the next frame.
    if (auto* keys = TryMoreAppsPopUp->gameObject()->GetComponent<engine::BackKeyCloses>())
        keys->Sync();
}

bool MenuBehavior::tryMoreAppsShown() const {
    return TryMoreAppsPopUp && TryMoreAppsPopUp->alpha > 0;
}
