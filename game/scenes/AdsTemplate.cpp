#include "game/scenes/AdsTemplate.h"

#include "engine/services/Toast.h"
#include "game/looks/LocalizationManager.h"
#include "game/outreach/AdManager.h"
#include "game/rewards/AchievementInterface.h"
#include "game/rewards/FortuneWheelManager.h"
#include "game/table/AchievementHook.h"

AdManager* AdsTemplate::Controller(engine::GameObject* controllers) {
    // The videos advance the achievements wherever they are watched.
    AchievementHook::Increment = &AchievementInterface::Increment;
    // A spin paid by a video: the wheel reads its counter again and offers the spin.
    AdManager::onSpinPaid = [] {
        if (FortuneWheelManager* wheel = FortuneWheelManager::instance.get()) {
            wheel->CheckDate();
            wheel->AvailSpin();
        }
    };
    return engine::GameObject::Create("AdManager", controllers)->AddComponent<AdManager>();
}

void AdsTemplate::ShowVideo(int pays) {
    if (AdManager::instance)
        AdManager::instance->ShowAd(pays);
    else
        engine::Toast::Show(LocalizationManager::LookupOrEnglish("no_video"));
}
