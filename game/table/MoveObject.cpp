#include "game/table/MoveObject.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/services/Toast.h"
#include "engine/ui/Text.h"
#include "game/looks/LocalizationManager.h"
#include "game/settings/CoinBalance.h"
#include "game/table/BoardManager.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] { MoveObject::instance = nullptr; });
}  // namespace

using engine::GameObject;
using engine::Ref;
using engine::Routine;
using engine::Vec3;

namespace {

// How far t moves per second. A rate that is not a positive number (a zero duration, a zero
// distance) finishes the slide on its first step rather than never.
float SlideRate(Vec3 start, Vec3 end, float value, MoveObject::MoveType moveType) {
    float rate = moveType == MoveObject::MoveType::Time ? 1.0f / value : value / Vec3::Distance(start, end);
    if (!(rate > 0) || std::isinf(rate))
        return INFINITY;
    return rate;
}

// One slide: each step advances t by the frame's duration, places the object on the eased blend
// (exactly on the end once t reaches 1), then waits. survive says whether a destroyed object only
// logs (the end-of-frame form) or ends the slide.
Routine Slide(Ref<GameObject> object, Vec3 start, Vec3 end, float value, MoveObject::MoveType moveType,
              bool survive) {
    float rate = SlideRate(start, end, value, moveType);
    float t = 0;
    while (t < 1) {
        t += engine::Time::deltaTime() * rate;
        if (object)
            object->transform().SetPosition(t >= 1 ? end : Vec3::Lerp(start, end, MoveObject::SmoothStep(t)));
        else if (survive)
            engine::Debug::LogError("Miising Refference Exception At MoveOnject ");
        else
            co_return;
        if (survive)
            co_await engine::WaitForEndOfFrame{};
        else
            co_await engine::NextFrame{};
    }
}

Vec3 PositionOf(const Ref<GameObject>& object) {
    return object ? object->transform().position() : Vec3{};
}

}  // namespace

void MoveObject::Awake() {
    engine::MakeSingleton(this, engine::SecondCopy::DestroyObject);
}

float MoveObject::SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Routine MoveObject::Translation(Ref<GameObject> object, Vec3 start, Vec3 end, float value,
                                MoveType moveType) {
    return Slide(object, start, end, value, moveType, false);
}

Routine MoveObject::TranslateDealerCardTo(Ref<GameObject> object, Vec3 start, Vec3 end, float value,
                                          MoveType moveType) {
    return Slide(object, start, end, value, moveType, false);
}

Routine MoveObject::Translation2(Ref<GameObject> object, Vec3 start, Vec3 end, float value,
                                 MoveType moveType) {
    return Slide(object, start, end, value, moveType, true);
}

// The forms from the present position read it when the routine starts, not when it is made.
Routine MoveObject::TranslateTo(Ref<GameObject> object, Vec3 end, float value, MoveType moveType) {
    co_await Slide(object, PositionOf(object), end, value, moveType, false);
}

Routine MoveObject::TranslateDealerCardTo(Ref<GameObject> object, Vec3 end, float value, MoveType moveType) {
    co_await Slide(object, PositionOf(object), end, value, moveType, false);
}

Routine MoveObject::TranslateTo2(Ref<GameObject> object, Vec3 end, float value, MoveType moveType) {
    co_await Slide(object, PositionOf(object), end, value, moveType, true);
}

Routine MoveObject::Translation(Ref<GameObject> object, Vec3 offset, float value, MoveType moveType) {
    Vec3 start = PositionOf(object);
    co_await Slide(object, start, start + offset, value, moveType, false);
}

Routine MoveObject::Rotation(Ref<GameObject> object, Vec3 degrees, float time) {
    if (!object)
        co_return;
    // The game turns about one axis at a time, where blending the angles is the spherical blend.
    Vec3 from = object->transform().localEulerAngles;
    Vec3 to = from + degrees;
    float rate = time > 0 ? 1.0f / time : INFINITY;
    float t = 0;
    while (t < 1) {
        t += engine::Time::deltaTime() * rate;
        if (!object)
            co_return;
        object->transform().localEulerAngles = t >= 1 ? to : Vec3::Lerp(from, to, t);
        co_await engine::WaitForEndOfFrame{};
    }
}

Routine MoveObject::ScaleAnimation(Ref<GameObject> target, Vec3 to, float animTime, float delay) {
    if (delay > 0)
        co_await engine::WaitForSeconds{delay};
    if (!target)
        co_return;
    Vec3 from = target->transform().localScale;
    float remaining = animTime;
    while (remaining > 0) {
        remaining -= engine::Time::deltaTime();
        if (!target)
            co_return;
        float f = std::clamp(remaining / animTime, 0.0f, 1.0f);
        target->transform().localScale = Vec3::Lerp(to, from, f);
        co_await engine::NextFrame{};
    }
    if (target)
        target->transform().localScale = to;
}

void MoveObject::RunScaleAnimation(GameObject* target, Vec3 to, float animTime, float delay) {
    StartCoroutine(ScaleAnimation(target, to, animTime, delay));
}

Routine MoveObject::CollectBootAmount() {
    BoardManager* board = BoardManager::instance.get();
    int n = board ? board->playerCount() : 0;
    // The flights run side by side; the human's, the last, is the one waited for.
    for (int i = 0; i < n - 1; ++i)
        StartCoroutine(ShowBootCollectAnimation(i, BoardManager::betCoins));
    if (n > 0)
        co_await ShowBootCollectAnimation(n - 1, BoardManager::betCoins);
    co_await engine::WaitForEndOfFrame{};
    stakeStored_ = CoinBalance::Stake(BoardManager::betCoins);
    if (!stakeStored_) {
        // Not played for: the dealer deals no card, and the player is told the store refused it.
        engine::Debug::LogError("<color=red>MoveObject: the stake of " +
                                std::to_string(BoardManager::betCoins) +
                                " coins was not stored; the round is not dealt</color>");
        engine::Toast::Show(LocalizationManager::LookupOrEnglish(CoinBalance::kNotStoredKey));
        co_return;
    }
    if (BoardManager::instance && BoardManager::instance->betCoinsText)
        BoardManager::instance->betCoinsText->text = std::to_string(int64_t{BoardManager::betCoins} * n);
}

Routine MoveObject::ShowBootCollectAnimation(int i, int coins) {
    BoardManager* board = BoardManager::instance.get();
    if (!board || i < 0 || i >= board->playerCount() || !board->Players[i] || !chipPrefab)
        co_return;
    Ref<GameObject> chips = engine::Instantiate(chipPrefab, board->Players[i].get());
    if (auto* text = chips->GetComponentInChildren<engine::Text>(true))
        text->text = std::to_string(coins);
    co_await engine::WaitForSeconds{0.5};
    Vec3 pot = coinsTransform ? coinsTransform->transform().position() : PositionOf(chips);
    co_await TranslateTo(chips, pot, 0.9f, MoveType::Time);
    if (chips)
        engine::Destroy(chips.get());
}
