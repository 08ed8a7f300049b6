#include "game/rewards/FortuneWheelManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/services/Toast.h"
#include "engine/store/PlayerPrefs.h"
#include "game/looks/LocalizationManager.h"
#include "game/rewards/AchievementInterface.h"
#include "game/settings/CoinBalance.h"

namespace {

const bool kStaticsReset = engine::Statics::Register([] {
    FortuneWheelManager::instance = nullptr;
    FortuneWheelManager::isSpinAvailable = false;
});

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

void FortuneWheelManager::Awake() {
    engine::MakeSingleton(this, engine::SecondCopy::DestroyComponent);
}

void FortuneWheelManager::OnDestroy() {
    engine::ReleaseSingleton(this);
}

void FortuneWheelManager::Start() {
    CheckDate();
    ShowControls();
    setPrizes();
    // A spin the game ended in the middle of (closed, killed) was spent and won: pay it now.
    if (const int due = engine::PlayerPrefs::GetInt(kPrizeDue); due > 0)
        RewardCoins(due);
}

void FortuneWheelManager::OnClickSpinner() {
    PreviousCoinsAmount = 0;
    CheckDate();
}

void FortuneWheelManager::CheckDate() {
    // The store overrides the flag, so a spin granted through AvailSpin alone lasts until the next
    // call here unless the counter is above 0 as well.
    isSpinAvailable = engine::PlayerPrefs::GetInt(Isspinavailable) > 0;
    ShowControls();
}

void FortuneWheelManager::AvailSpin() {
    isSpinAvailable = true;
    ShowControls();
}

void FortuneWheelManager::ShowControls() {
    SetShown(spinnButton, isSpinAvailable);
    SetShown(watchVideo, !isSpinAvailable);
}

void FortuneWheelManager::ShowWheel(bool state) {
    SetShown(Spinner, state);
    if (RewardedCoinText)
        RewardedCoinText->text = std::string(1, '0');  // GCC 12 at -O3 warns falsely on a literal
}

void FortuneWheelManager::setPrizes() {
    engine::GameObject* sectors = Circle && Circle->childCount() > 0 ? Circle->child(0) : nullptr;
    if (!sectors)
        return;
    for (int i = 0; i < std::min(sectors->childCount(), kSectors); ++i)
        setText(i < static_cast<int>(rewardAmout.size()) ? rewardAmout[i] : 0, sectors->child(i));
}

void FortuneWheelManager::setText(int prize, engine::GameObject* sector) {
    if (auto* text = sector ? sector->GetComponentInChildren<engine::Text>(true) : nullptr)
        text->text = std::to_string(prize);
}

void FortuneWheelManager::TurnWheel() {
    TurnWheel(engine::Random::Range(0, kSectors));
}

void FortuneWheelManager::TurnWheel(int pick) {
    // Only a banked spin turns the wheel, and a turning wheel is not started again (its prize would
    // never be paid).
    if (!isSpinAvailable || isStarted)
        return;
    for (int i = 0; i < kSectors; ++i)
        sectorsAngles[i] = 30.0f * static_cast<float>(i + 1);
    const float angle = sectorsAngles[std::clamp(pick, 0, kSectors - 1)];
    const float target = -(angle + 360.0f * kFullTurns);
    // The spin is spent, and the prize it will stop on kept as due, in one stored change before the
    // wheel moves: a spend the store refuses turns nothing, and a game that ends mid-turn is paid
    // the prize at the next start (never twice: paying it clears it).
    const int prize = PrizeAt(std::fmod(target, 360.0f));
    const bool kept = engine::PlayerPrefs::WriteTogether([prize] {
        engine::PlayerPrefs::SetInt(Isspinavailable, 0);
        engine::PlayerPrefs::SetInt(kPrizeDue, prize);
    });
    if (!kept) {
        engine::Debug::LogError(
            "<color=red>FortuneWheelManager: the spin could not be stored; the wheel does not "
            "turn and the spin stays banked</color>");
        engine::Toast::Show(LocalizationManager::LookupOrEnglish(CoinBalance::kNotStoredKey));
        CheckDate();
        return;
    }
    currentLerpRotationTime = 0;
    isStarted = true;
    finalAngle = target;
    StartCoroutine(UpdateCoinsAmount());
    isSpinAvailable = false;
    ShowControls();
    AchievementInterface::Increment("Spiner");
}

float FortuneWheelManager::AngleAt(float from, float to, float seconds) {
    const float x = seconds / kSpinSeconds;
    // The polynomial 6x^5 - 15x^4 + 10x^3 starts and ends with no speed. At 2 s x is 0.5 and s is
    // 0.125 * 4 = 0.5, half the way.
    const float s = std::clamp(x * x * x * (x * (6 * x - 15) + 10), 0.0f, 1.0f);
    return from + (to - from) * s;
}

void FortuneWheelManager::Update() {
    if (!isStarted)
        return;
    currentLerpRotationTime += engine::Time::deltaTime();
    if (currentLerpRotationTime > kSpinSeconds) {
        // Holding the time at 4 s makes the ease 1, so the disc lands on finalAngle below even
        // though startAngle has just changed. startAngle must be reduced before the award, which
        // reads it: -1830 becomes -30, and the next spin leaves from there.
        currentLerpRotationTime = kSpinSeconds;
        isStarted = false;
        startAngle = std::fmod(finalAngle, 360.0f);
        GiveAwardByAngle();
    }
    if (Circle)
        Circle->transform().localEulerAngles = {0, 0,
                                                AngleAt(startAngle, finalAngle, currentLerpRotationTime)};
}

int FortuneWheelManager::SectorAt(float angle) {
    // Only a rest angle, within a turn of 0, is one of a sector (and fits an int).
    if (!(angle > -720.0f && angle < 720.0f))
        return -1;
    const int whole = static_cast<int>(angle);
    if (whole == 0)
        return 0;
    // -330 is sector 1, -300 sector 2, and so on to -30, sector 11.
    if (whole < 0 && whole > -360 && whole % 30 == 0)
        return 12 + whole / 30;
    return -1;
}

int FortuneWheelManager::PrizeAt(float restAngle) const {
    const int sector = SectorAt(restAngle);
    const bool listed = sector >= 0 && sector < static_cast<int>(rewardAmout.size());
    return listed ? rewardAmout[sector] : kFallbackPrize;
}

void FortuneWheelManager::GiveAwardByAngle() {
    RewardCoins(PrizeAt(startAngle));
}

void FortuneWheelManager::RewardCoins(int awardCoins) {
    // The prize and the end of its being due are one stored change; a refused one stays due, to be
    // paid at the next start.
    if (!CoinBalance::AddTogether(awardCoins, [] { engine::PlayerPrefs::SetInt(kPrizeDue, 0); })) {
        engine::Debug::LogError("<color=red>FortuneWheelManager: the prize of " + std::to_string(awardCoins) +
                                " coins was not stored; it is paid at the next start</color>");
        engine::Toast::Show(LocalizationManager::LookupOrEnglish(CoinBalance::kNotStoredKey));
        return;
    }
    CurrentCoinsAmount = CoinBalance::SaturatingSum(CurrentCoinsAmount, awardCoins);
    if (RewardedCoinText)
        RewardedCoinText->text = std::to_string(awardCoins);
    StartCoroutine(UpdateCoinsAmount());
}

engine::Routine FortuneWheelManager::UpdateCoinsAmount() {
    float elapsed = 0;
    while (elapsed < kCountSeconds) {
        // The factor 2 ends the count at 0.5 s, matching kCountSeconds: going from 300 to 800, 0.1
        // s in shows 300 + 500 * 0.2 = 400.
        const double shown =
            PreviousCoinsAmount +
            static_cast<double>(CurrentCoinsAmount - PreviousCoinsAmount) * std::min(2.0f * elapsed, 1.0f);
        if (RewardedCoinText)
            RewardedCoinText->text = std::to_string(static_cast<int>(std::floor(shown)));
        elapsed += engine::Time::deltaTime();
        co_await engine::WaitForEndOfFrame{};
    }
    // Moved up after the count, so the next prize counts on from this sum; the loop's last frame
    // may have stopped short of it.
    PreviousCoinsAmount = CurrentCoinsAmount;
    if (RewardedCoinText)
        RewardedCoinText->text = std::to_string(CurrentCoinsAmount);
}
