/*
 * Drives one stage at a time from countdown to full to collected. Start launches a coroutine that
 * adds one to the static elapsedTime each second and redraws the time left; once the wait is used
 * up, it marks the chest full and ends. Collecting stores the prize with the next stage, clears
 * elapsedTime and starts the next countdown, while a second coroutine asks for an ad and closes
 * the window. lastCollectTime indexes the prizes, waits and items throughout, so it must be in
 * range before a countdown begins.
 */
#include "game/rewards/MagicChest.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/Statics.h"
#include "engine/services/Toast.h"
#include "engine/store/PlayerPrefs.h"
#include "game/looks/LocalizationManager.h"
#include "game/outreach/AdManager.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/SoundManager.h"

namespace {

const bool kStaticsReset = engine::Statics::Register([] {
    MagicChest::instance = nullptr;
    MagicChest::elapsedTime = 0;
});

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

void SetColor(const engine::Ref<engine::GameObject>& item, engine::Color color) {
    if (auto* image = item ? item->GetComponent<engine::Image>() : nullptr)
        image->color = color;
}

}  // namespace

engine::Text* MagicChest::TextAt(const engine::Ref<engine::GameObject>& object, const char* path) {
    engine::GameObject* found = object ? object->FindChild(path) : nullptr;
    return found ? found->GetComponent<engine::Text>() : nullptr;
}

// Minutes are not carried into hours: 3725 seconds gives "62:05", and 59 gives "00:59".
std::string MagicChest::TimeText(int seconds) {
    const int minutes = seconds >= 60 ? seconds / 60 : 0;
    const int rest = seconds >= 60 ? seconds % 60 : seconds;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
    return text;
}

void MagicChest::Awake() {
    if (!engine::MakeSingleton(this, engine::SecondCopy::DestroyComponent))
        return;
    for (size_t i = 0; i < rewardsGameObj.size() && i < minitue.size(); ++i) {
        // "{0:##}:00": the minutes without a leading zero.
        if (engine::Text* timer = TextAt(rewardsGameObj[i], "Timer/text"))
            timer->text = std::to_string(minitue[i]) + ":00";
        if (engine::Text* coins = TextAt(rewardsGameObj[i], "Coins/text"))
            coins->text = std::to_string(rewards[i]);
    }
    lastCollectTime = engine::PlayerPrefs::GetInt(LastTimerCollect);
    // The stage is used as an index without further checks, so only 0 to kStages - 1 may pass. The
    // stored value itself is left as it is until the next collection.
    if (lastCollectTime < 0 || lastCollectTime >= kStages) {
        engine::Debug::LogWarning("<color=orange>Magic chest: stored stage " +
                                  std::to_string(lastCollectTime) +
                                  " is not one of the ladder's; starting at the first</color>");
        lastCollectTime = 0;
    }
    if (coinExplosion)
        coinExplosion->gameObject()->SetActive(false);
    SetShown(Panel, false);
}

void MagicChest::Start() {
    BegainTimer();
}

void MagicChest::OnDestroy() {
    engine::ReleaseSingleton(this);
}

void MagicChest::BegainTimer() {
    SetShown(TimerButon, true);
    SetShown(collectButton, false);
    const int stage = lastCollectTime;
    // The scene may supply fewer items than there are stages, hence the bounds checks. Moving from
    // stage 2 to 3 turns item 2 white and highlights item 3.
    if (stage > 0 && stage - 1 < static_cast<int>(rewardsGameObj.size()))
        SetColor(rewardsGameObj[stage - 1], engine::Color::White());
    if (stage < static_cast<int>(rewardsGameObj.size()))
        SetColor(rewardsGameObj[stage], currentColor);
    // Two countdowns running together would both advance elapsedTime and halve the wait.
    StopCoroutine(countdown_);
    countdown_ = StartCoroutine(bieginTimer(minitue[stage]));
}

engine::Routine MagicChest::bieginTimer(int minutes) {
    const int total = minutes * 60;
    for (;;) {
        // For one minute, total is 60: the first pass shows 00:59 at once, the sixtieth shows
        // 00:00, and a second later 60 >= 60 ends the wait. A chest left full is full again when
        // remade at the same stage, because elapsedTime is still at the total.
        if (elapsedTime >= total) {
            OnTressureChestFull();
            co_return;
        }
        ++elapsedTime;
        timeTick(total - elapsedTime);
        co_await engine::WaitForSecondsRealtime{1};
    }
}

void MagicChest::timeTick(int time) {
    const std::string text = TimeText(time);
    if (engine::Text* timer = TextAt(TimerButon, "text"))
        timer->text = text;
    if (lastCollectTime < static_cast<int>(rewardsGameObj.size()))
        if (engine::Text* item = TextAt(rewardsGameObj[lastCollectTime], "Timer/text"))
            item->text = text;
}

void MagicChest::OnTressureChestFull() {
    SoundManager::PlaySound(Enums::Sound::MagicChestFull);
    if (chest)
        chest->sprite = chestFull;
    // While the prize waits, the window offers collecting in place of closing; OnCollectTreaure
    // swaps the two controls back.
    SetShown(TimerButon, false);
    SetShown(collectWindowButton, true);
    SetShown(closeWindowButton, false);
    const std::string prize = std::to_string(rewards[lastCollectTime]);
    if (engine::Text* text = TextAt(collectButton, "text"))
        text->text = prize;
    if (infoText)
        infoText->text = LocalizationManager::Lookup("reward_message") + " " + prize;
    SetShown(collectButton, true);
    canCollect = true;
}

void MagicChest::OnCollectTreaure() {
    if (!canCollect)
        return;
    // Cleared before the payment so that a repeated call cannot pay again; the failure branch sets
    // it back, with stage and elapsedTime untouched, so the player can retry.
    canCollect = false;
    const int prize = rewards[lastCollectTime];
    const int next = lastCollectTime == kStages - 1 ? lastCollectTime : lastCollectTime + 1;
    // The prize and the next stage are kept together or not at all.
    if (!CoinBalance::AddTogether(prize, [next] { engine::PlayerPrefs::SetInt(LastTimerCollect, next); })) {
        engine::Debug::LogError("<color=red>Magic chest: the collection was not stored</color>");
        engine::Toast::Show(LocalizationManager::LookupOrEnglish(CoinBalance::kNotStoredKey));
        canCollect = true;
        return;
    }
    SetShown(collectWindowButton, false);
    SetShown(closeWindowButton, true);
    if (coinExplosion) {
        coinExplosion->gameObject()->SetActive(true);
        coinExplosion->Play();
    }
    SoundManager::PlaySound(Enums::Sound::CoinCollect);
    // Both must change before BegainTimer, which picks the wait by the stage; an old elapsedTime
    // would count against the new wait.
    lastCollectTime = next;
    elapsedTime = 0;
    BegainTimer();
    if (chest)
        chest->sprite = chestEmpty;
    // A close still pending from an earlier collection is dropped, so the window closes
    // kCloseSeconds after the latest one.
    StopCoroutine(closing_);
    closing_ = StartCoroutine(ShowAd());
}

engine::Routine MagicChest::ShowAd() {
    co_await engine::WaitForSeconds{kCloseSeconds};
    if (AdManager::instance)
        AdManager::instance->ShowInterstitialAd();
    SetShown(Panel, false);
    if (coinExplosion) {
        coinExplosion->Stop();
        coinExplosion->gameObject()->SetActive(false);
    }
}
