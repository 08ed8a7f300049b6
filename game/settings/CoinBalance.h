#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"

// The one owner of the player's coin balance. Every change (a stake, a payout, a price, a prize, the
// first-launch grant) goes through it, so no sum can wrap and every coin display can follow the
// balance through OnChanged instead of being refreshed by hand. The balance itself stays where it
// always was, in the stored settings (UserPrefs' float that never stays negative); this class keeps
// no copy of it, so what it reports is always what the store holds.
class CoinBalance {
  public:
    // The string-table key of the store's notice, told to the player when a change of the coins
    // could not be stored.
    static constexpr const char* kNotStoredKey = "store_write_failed";

    // Raised after every change with the balance as the store now holds it (which is the old
    // balance when the store refused the write).
    static inline engine::Event<int> OnChanged;

    // The stored balance, in [0, INT_MAX].
    static int Coins();
    // Coins a settlement moved that the store refused to keep (0 when none): added with the next
    // change of the balance that the store keeps. Held in memory only.
    static int64_t Owed();
    // Whether the balance covers amount.
    static bool CanAfford(int64_t amount);
    // Adds delta (negative to take coins), saturating at 0 and INT_MAX; returns the stored balance.
    // Every change but Set also adds what is owed.
    static int Add(int64_t delta);
    // Takes amount (a stake or a price); the balance never goes below 0. Returns the stored balance.
    static int Take(int64_t amount);
    // Takes a round's stake; returns whether the store kept it. A stake that was not kept must not
    // be played for.
    static bool Stake(int64_t amount);
    // Pays a settlement's change of the balance (a payout, or an undercut knocker's second stake);
    // returns whether the store kept it. One it refused is owed (see Owed), not lost.
    static bool Pay(int64_t delta);
    // Adds delta and runs `writes` (the stored change that goes with the coins: a chest's next stage,
    // a claimed flag, a bought item) in one store transaction, so both are kept or neither is, even
    // when the process dies between them. Returns whether they were kept; when not, the displays
    // hear the balance that is still stored.
    static bool AddTogether(int64_t delta, const std::function<void()>& writes);
    // Replaces the balance (the first-launch grant, a refill), clamped to [0, INT_MAX].
    static int Set(int64_t value);
    // Set, with `writes` in the same store transaction, as AddTogether.
    static bool SetTogether(int64_t value, const std::function<void()>& writes);

    // a + b clamped to [0, INT_MAX]: the rule every coin sum follows.
    static int SaturatingSum(int64_t a, int64_t b);

  private:
    // Adds delta and what is owed; returns whether the store kept it (what was owed is then settled).
    static bool Change(int64_t delta);
    // Runs the balance's change and `writes` in one transaction; see AddTogether.
    static bool Together(const std::function<void()>& change, const std::function<void()>& writes);
    // Stores the balance and announces what the store then holds; returns whether it was kept.
    static bool Write(int value);
};
