// The date clock: the system's local date, a fake that shows any date, and the first day of the
// wall calendar while no clock is installed.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/Statics.h"
#include "engine/services/DateClock.h"
#include "engine/services/SystemDateClock.h"
#include "tests/support/FakeDateClock.h"

namespace engine {
namespace {

TEST(DateClockTest, TheSystemClockGivesTodaysLocalDate) {
    DateClock::Install(std::make_unique<SystemDateClock>());
    const LocalDateTime now = DateClock::LocalNow();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(::localtime_r(&t, &local), nullptr);
    // The same day, unless midnight passed between the two readings.
    EXPECT_TRUE(now.day == local.tm_mday || now.hour == 0) << now.ToString();
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.year, 2024);
    Statics::ResetAll();
}

TEST(DateClockTest, AFakeShowsTheDateItIsSetToUntilTheEngineStartsAfresh) {
    FakeDateClock* fake = FakeDateClock::InstallAt(2024, 2, 29);
    EXPECT_EQ(DateClock::LocalNow().ToString(), "2024-02-29 12:00:00");
    fake->SetDate(2025, 1, 5);
    EXPECT_EQ(DateClock::LocalNow().day, 5);
    Statics::ResetAll();
    EXPECT_NE(dynamic_cast<const FakeDateClock*>(&DateClock::Current()), fake);
    EXPECT_EQ(DateClock::LocalNow().ToString(), "1970-01-01 00:00:00");
}

}  // namespace
}  // namespace engine
