#include "game/settings/CoinBalance.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/core/Statics.h"
#include "engine/store/PlayerPrefs.h"
#include "game/settings/UserPrefs.h"

namespace {

// Coins a settlement was to move that the store refused; they go in with the next change kept.
int64_t owed = 0;

const bool kStaticsReset = engine::Statics::Register([] {
    CoinBalance::OnChanged.Clear();
    owed = 0;
});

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

int64_t CoinBalance::Owed() {
    return owed;
}

bool CoinBalance::CanAfford(int64_t amount) {
    return Coins() >= amount;
}

int CoinBalance::Add(int64_t delta) {
    Change(delta);
    return Coins();
}

bool CoinBalance::Stake(int64_t amount) {
    return Change(-amount);
}

bool CoinBalance::Pay(int64_t delta) {
    if (Change(delta))
        return true;
    owed = Bounded(owed + Bounded(delta));
    return false;
}

bool CoinBalance::Change(int64_t delta) {
    // What is owed goes in with this change, and is settled once the store has kept it.
    const bool kept = Write(SaturatingSum(Coins(), Bounded(delta) + owed));
    if (kept)
        owed = 0;
    return kept;
}

bool CoinBalance::AddTogether(int64_t delta, const std::function<void()>& writes) {
    return Together([delta] { Change(delta); }, writes);
}

bool CoinBalance::SetTogether(int64_t value, const std::function<void()>& writes) {
    return Together([value] { Set(value); }, writes);
}

bool CoinBalance::Together(const std::function<void()>& change, const std::function<void()>& writes) {
    // Inside the transaction a write is only kept so far: what is owed is given back if it is dropped.
    const int64_t wasOwed = owed;
    const bool kept = engine::PlayerPrefs::WriteTogether([&] {
        change();
        writes();
    });
    if (!kept) {
        owed = wasOwed;
        // The change was announced inside the transaction; a dropped one leaves the old balance.
        OnChanged.Invoke(Coins());
    }
    return kept;
}

int CoinBalance::Take(int64_t amount) {
    return Add(-amount);
}

int CoinBalance::Set(int64_t value) {
    // A new balance replaces what was owed on the old one.
    if (Write(SaturatingSum(value, 0)))
        owed = 0;
    return Coins();
}

bool CoinBalance::Write(int value) {
    const bool kept = UserPrefs::Coins(value);
    // Read back: the displays must show what the store holds, also when a write was refused.
    OnChanged.Invoke(Coins());
    return kept;
}
