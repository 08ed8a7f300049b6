#pragma once
#include <vector>

#include "game/settings/EconomyData.h"

// The boot value (every seat's stake) that a coin balance plays for, from the boot-value table of
// the economy's data: 100 up to 1,000 coins, then a hundredth-ish share of the balance that shrinks
// in steps as the balance grows, capped at 1,500,000 above 100,000,000 coins.
class BootValue {
  public:
    static int chooseBootValue(long long coins);
    // The same from a table (rows as EconomyData checks them).
    static int chooseBootValue(long long coins, const std::vector<EconomyData::BootBand>& bands);
};
