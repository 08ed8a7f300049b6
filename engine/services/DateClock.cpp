/*
 * Converts between calendar fields and a plain count of seconds since 1970-01-01 00:00:00, and
 * holds the clock that callers ask for the time. Neither conversion knows of time zones, so for
 * valid dates one undoes the other.
 */
#include "engine/services/DateClock.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Statics.h"
#include "engine/services/ServiceSlot.h"

namespace engine {

namespace {

// No clock: always the first day of the wall calendar.
class NoDateClock : public DateClock {
  public:
    LocalDateTime Now() const override { return {}; }
};

ServiceSlot<DateClock, NoDateClock>& Slot() {
    static ServiceSlot<DateClock, NoDateClock> slot("date clock");
    return slot;
}

const bool kStaticsReset = Statics::Register([] { Slot().Reset(); });

}  // namespace

std::string LocalDateTime::ToString() const {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

long long LocalDateTime::WallSeconds() const {
    using namespace std::chrono;
    const sys_days days{year_month_day{std::chrono::year{year},
                                       std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}}};
    // The day count is widened before it is multiplied, because seconds since 1970 outgrow 32 bits
    // in 2038. 1970-01-02 00:00:01 gives 1 * 86400 + 1 = 86401.
    return static_cast<long long>(days.time_since_epoch().count()) * 86400 + hour * 3600 + minute * 60 +
           second;
}

LocalDateTime LocalDateTime::FromWallSeconds(long long seconds) {
    using namespace std::chrono;
    long long dayCount = seconds / 86400;
    long long rest = seconds % 86400;
    // Division truncates towards zero, so a time before 1970 leaves a negative rest and has to
    // borrow a day: -1 gives day 0 and rest -1, then day -1 and rest 86399, which is 1969-12-31
    // 23:59:59.
    if (rest < 0) {
        rest += 86400;
        dayCount -= 1;
    }
    const year_month_day ymd{sys_days{days{dayCount}}};
    LocalDateTime out;
    out.year = static_cast<int>(ymd.year());
    out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest / 60 % 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

const DateClock& DateClock::Current() {
    return Slot().Current();
}

void DateClock::Install(std::unique_ptr<DateClock> clock) {
    Slot().Install(std::move(clock));
}

}  // namespace engine
