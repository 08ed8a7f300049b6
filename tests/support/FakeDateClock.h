#pragma once
#include "engine/services/DateClock.h"

namespace engine {

// A clock for tests: it shows whatever date the test sets.
class FakeDateClock : public DateClock {
  public:
    LocalDateTime now;

    LocalDateTime Now() const override { return now; }
    // Sets the date (at noon).
    void SetDate(int year, int month, int day);
    // Installs a fake clock showing that date and returns it (owned by the installed slot).
    static FakeDateClock* InstallAt(int year, int month, int day);
};

}  // namespace engine
