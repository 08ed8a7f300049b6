/*
 * Holds the installed notification facility in one slot that Current and Install share. Until
 * something is installed, callers get an object that refuses every Schedule. A reset of the
 * engine's statics empties the slot again.
 */
#include "engine/services/LocalNotifications.h"

#include "engine/core/Statics.h"
#include "engine/services/ServiceSlot.h"

namespace engine {
namespace {

// No facility: it never initializes, so nothing is scheduled.
class NoNotifications : public LocalNotifications {
  public:
    void Initialize() override {}
    bool isInitialized() const override { return false; }
    bool Schedule(const LocalNotification&) override { return false; }
    void CancelAllPending() override {}
    void ClearAllDelivered() override {}
};

// Built on first call, so static initialisers elsewhere can use it in any order.
ServiceSlot<LocalNotifications, NoNotifications>& Slot() {
    static ServiceSlot<LocalNotifications, NoNotifications> slot("notification facility");
    return slot;
}

const bool kStaticsReset = Statics::Register([] { Slot().Reset(); });

}  // namespace

LocalNotifications& LocalNotifications::Current() {
    return Slot().Current();
}

void LocalNotifications::Install(std::unique_ptr<LocalNotifications> facility) {
    Slot().Install(std::move(facility));
}

}  // namespace engine
