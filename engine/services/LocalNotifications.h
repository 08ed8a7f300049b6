#pragma once
#include <memory>
#include <string>

#include "engine/services/DateClock.h"

namespace engine {

// One local notification: what it says and when (local wall time) it is to be delivered.
struct LocalNotification {
    std::string title;
    std::string body;
    LocalDateTime fireAt;
};

// The device's local notifications: scheduled for a time, delivered at it while the program runs,
// cancelled before or cleared after. A notification whose time has already passed when it is
// scheduled is not delivered (Schedule says so with false and a log line). The program installs
// DesktopNotifications; tests install one that records. With none installed, the facility never
// initializes and schedules nothing.
class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;
    // The player's data-privacy consent; the desktop sends nothing anywhere, so it only records it.
    virtual void GrantConsent() { consent_ = true; }
    bool consentGranted() const { return consent_; }
    virtual void Initialize() = 0;
    virtual bool isInitialized() const = 0;
    // False when the facility is not initialized or the time has passed; the notification is then
    // dropped.
    virtual bool Schedule(const LocalNotification& notification) = 0;
    // Drops every notification not yet delivered.
    virtual void CancelAllPending() = 0;
    // Takes down every notification already delivered that is still shown.
    virtual void ClearAllDelivered() = 0;

    static LocalNotifications& Current();
    // Installs a facility (null takes it away).
    static void Install(std::unique_ptr<LocalNotifications> facility);

  private:
    bool consent_ = false;
};

}  // namespace engine
