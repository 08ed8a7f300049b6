#include "game/settings/CoinBalance.h"

#include <algorithm>
#include <climits>

#include "engine/core/Statics.h"
#include "engine/store/PlayerPrefs.h"
#include "game/settings/UserPrefs.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] { CoinBalance::OnChanged.Clear(); });

// Keeps the magnitude of b within what an int64_t sum with a value in [0, INT_MAX] can hold.
int64_t Bounded(int64_t b) {
    constexpr int64_t kLimit = int64_t{1} << 40;
    return std::clamp(b, -kLimit, kLimit);
}
}  // namespace

int CoinBalance::SaturatingSum(int64_t a, int64_t b) {
    const int64_t sum = Bounded(a) + Bounded(b);
    return static_cast<int>(std::clamp<int64_t>(sum, 0, INT_MAX));
}

int CoinBalance::Coins() {
    return UserPrefs::Coins();
}

bool CoinBalance::CanAfford(int64_t amount) {
    return Coins() >= amount;
}

int CoinBalance::Add(int64_t delta) {
    return Set(SaturatingSum(Coins(), delta));
}

bool CoinBalance::AddTogether(int64_t delta, const std::function<void()>& writes) {
    return Together([delta] { Add(delta); }, writes);
}

bool CoinBalance::SetTogether(int64_t value, const std::function<void()>& writes) {
    return Together([value] { Set(value); }, writes);
}

bool CoinBalance::Together(const std::function<void()>& change, const std::function<void()>& writes) {
    const bool kept = engine::PlayerPrefs::WriteTogether([&] {
        change();
        writes();
    });
    // The change was announced inside the transaction; a dropped one leaves the old balance.
    if (!kept)
        OnChanged.Invoke(Coins());
    return kept;
}

int CoinBalance::Take(int64_t amount) {
    return Add(-amount);
}

int CoinBalance::Set(int64_t value) {
    UserPrefs::Coins(SaturatingSum(value, 0));
    // Read back: the displays must show what the store holds, also when a write was refused.
    const int stored = Coins();
    OnChanged.Invoke(stored);
    return stored;
}
