#pragma once
#include <memory>
#include <string>

namespace engine {

// The local date and time of the device, as the calendar on the wall shows it.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // day of the month, 1 to 31
    int hour = 0, minute = 0, second = 0;

    // "2024-03-05 14:07:09".
    std::string ToString() const;
    // Seconds from 1970-01-01 00:00:00 on the same wall calendar (no time zone, no leap seconds):
    // for comparing two local times and adding seconds to one.
    long long WallSeconds() const;
    static LocalDateTime FromWallSeconds(long long seconds);
    LocalDateTime PlusSeconds(long long seconds) const { return FromWallSeconds(WallSeconds() + seconds); }
    bool operator==(const LocalDateTime&) const = default;
};

// Where the game learns today's date (the daily quests' day check). The program installs the system
// clock in the local time zone; tests install a clock set to any date. With none installed, the
// date is the wall calendar's first day, 1970-01-01 00:00:00.
class DateClock {
  public:
    virtual ~DateClock() = default;
    virtual LocalDateTime Now() const = 0;

    // The installed clock.
    static const DateClock& Current();
    // Installs a clock (null takes it away).
    static void Install(std::unique_ptr<DateClock> clock);
    // Now() of the installed clock.
    static LocalDateTime LocalNow() { return Current().Now(); }
};

}  // namespace engine
