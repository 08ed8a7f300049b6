/*
 * Sets a fixed date at noon and puts the fake in place as the installed clock.
 */
#include "tests/support/FakeDateClock.h"

namespace engine {

void FakeDateClock::SetDate(int year, int month, int day) {
    now = LocalDateTime{year, month, day, 12, 0, 0};
}

FakeDateClock* FakeDateClock::InstallAt(int year, int month, int day) {
    auto clock = std::make_unique<FakeDateClock>();
    clock->SetDate(year, month, day);
    // Kept before the move, which leaves `clock` empty.
    FakeDateClock* raw = clock.get();
    DateClock::Install(std::move(clock));
    return raw;
}

}  // namespace engine
