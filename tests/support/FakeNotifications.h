#pragma once
#include <vector>

#include "engine/services/LocalNotifications.h"

namespace engine {

// Local notifications for tests: it records what is scheduled, cancelled and cleared, and refuses
// a time already past as the desktop facility does.
class FakeNotifications : public LocalNotifications {
  public:
    bool initialized = false;
    // When false, Initialize leaves the facility uninitialized (a device that refuses).
    bool canInitialize = true;
    std::vector<LocalNotification> scheduled;
    int cancelCalls = 0;
    int clearCalls = 0;

    void Initialize() override { initialized = canInitialize; }
    bool isInitialized() const override { return initialized; }
    bool Schedule(const LocalNotification& n) override;
    void CancelAllPending() override {
        ++cancelCalls;
        scheduled.clear();
    }
    void ClearAllDelivered() override { ++clearCalls; }

    // Installs a fake facility and returns it (owned by the installed slot).
    static FakeNotifications* Install();
};

}  // namespace engine
