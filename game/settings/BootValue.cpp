/*
 * Picks the boot value for a coin balance from the first band, in table order, whose upper limit
 * is not exceeded.
 */
#include "game/settings/BootValue.h"

#include <algorithm>

int BootValue::chooseBootValue(long long coins) {
    return chooseBootValue(coins, EconomyData::Default().bootBands);
}

int BootValue::chooseBootValue(long long coins, const std::vector<EconomyData::BootBand>& bands) {
    for (const EconomyData::BootBand& band : bands) {
        if (band.upTo && coins > *band.upTo)
            continue;
        // Dividing before multiplying rounds down to whole hundreds: 12,345 coins at 40 give 308 *
        // 100 = 30,800. A negative balance counts as 0.
        if (band.coinsPerHundred > 0)
            return static_cast<int>(std::max(coins, 0LL) / band.coinsPerHundred * 100);
        return band.boot;
    }
    return 0;
}
