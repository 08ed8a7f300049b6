/*
 * Steps a balance up a ladder of inclusive limits, the first match deciding the stake.
 */
#include "game/settings/BootValue.h"

int BootValue::chooseBootValue(long long coins) {
    if (coins <= 1000)
        return 100;
    // Integer division drops the remainder first: 1,999 coins give 1 * 100 = 100.
    if (coins <= 500000)
        return static_cast<int>(coins / 1000 * 100);
    if (coins <= 5000000)
        return static_cast<int>(coins / 2000 * 100);
    if (coins <= 10000000)
        return static_cast<int>(coins / 3000 * 100);
    if (coins <= 50000000)
        return static_cast<int>(coins / 4000 * 100);
    if (coins <= 100000000)
        return static_cast<int>(coins / 5000 * 100);
    return 1500000;
}
