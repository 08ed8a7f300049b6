// The date clock: the system's local date by default, and a fake that shows any date.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/Statics.h"
#include "engine/services/DateClock.h"
#include "engine/services/FakeDateClock.h"

namespace engine {
namespace {

TEST(DateClockTest, TheSystemClockGivesTodaysLocalDate) {
    DateClock::Install(nullptr);
    const LocalDateTime now = DateClock::LocalNow();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(::localtime_r(&t, &local), nullptr);
    // The same day, unless midnight passed between the two readings.
    EXPECT_TRUE(now.day == local.tm_mday || now.hour == 0) << now.ToString();
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.year, 2024);
}

TEST(DateClockTest, AFakeShowsTheDateItIsSetToUntilTheEngineStartsAfresh) {
    FakeDateClock* fake = FakeDateClock::InstallAt(2024, 2, 29);
    EXPECT_EQ(DateClock::LocalNow().ToString(), "2024-02-29 12:00:00");
    fake->SetDate(2025, 1, 5);
    EXPECT_EQ(DateClock::LocalNow().day, 5);
    Statics::ResetAll();
    EXPECT_NE(dynamic_cast<const FakeDateClock*>(&DateClock::Current()), fake);
}

}  // namespace
}  // namespace engine
