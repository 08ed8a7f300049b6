/*
 * Checks the boot value chosen for a balance against fixed pairs; a larger balance can give a
 * smaller boot, as 500000 gives 50000 but 600000 only 30000.
 */
#include <gtest/gtest.h>

#include "game/settings/BootValue.h"

namespace {

TEST(BootValueTest, FollowsTheBalance) {
    struct Case {
        long long coins;
        int boot;
    };
    for (Case c : {Case{0, 100}, Case{50, 100}, Case{1000, 100}, Case{1500, 100}, Case{2000, 200},
                   Case{10000, 1000}, Case{500000, 50000}, Case{600000, 30000}, Case{5000001, 166600},
                   Case{10000001, 250000}, Case{100000000, 2000000}, Case{200000000, 1500000}})
        EXPECT_EQ(BootValue::chooseBootValue(c.coins), c.boot) << c.coins;
}

}  // namespace
