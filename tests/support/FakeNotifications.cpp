/*
 * Keeps accepted notifications in a list and installs the fake for a test.
 */
#include "tests/support/FakeNotifications.h"

namespace engine {

bool FakeNotifications::Schedule(const LocalNotification& n) {
    // A time equal to now is refused too.
    if (!initialized || n.fireAt.WallSeconds() <= DateClock::LocalNow().WallSeconds())
        return false;
    scheduled.push_back(n);
    return true;
}

FakeNotifications* FakeNotifications::Install() {
    auto fake = std::make_unique<FakeNotifications>();
    FakeNotifications* raw = fake.get();
    LocalNotifications::Install(std::move(fake));
    return raw;
}

}  // namespace engine
