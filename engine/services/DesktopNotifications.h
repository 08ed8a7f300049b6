#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/services/LocalNotifications.h"

namespace engine {

// Local notifications on a Linux desktop: kept by the program and delivered, while it runs, at
// their time on the local date clock, to the desktop's notification service
// (org.freedesktop.Notifications, through notify-send or else gdbus, each run with an argument
// vector and no shell). Where neither can deliver (no such program, no session bus), the
// notification is shown in the game as a toast instead.
class DesktopNotifications : public LocalNotifications {
  public:
    ~DesktopNotifications() override;
    void Initialize() override;
    bool isInitialized() const override { return initialized_; }
    bool Schedule(const LocalNotification& notification) override;
    void CancelAllPending() override { pending_.clear(); }
    void ClearAllDelivered() override;

    // Delivers every notification whose time has come (the engine calls it every frame).
    void DeliverDue();
    const std::vector<LocalNotification>& pending() const { return pending_; }

    // A text as a GVariant string literal, for gdbus's arguments.
    static std::string VariantString(const std::string& text);

  private:
    void Show(const LocalNotification& notification);

    bool initialized_ = false;
    int hook_ = 0;
    std::vector<LocalNotification> pending_;
    // The desktop service's ids of the notifications shown, for taking them down; shared with the
    // helpers' callbacks, which may come after this facility is gone.
    std::shared_ptr<std::vector<uint32_t>> shown_ = std::make_shared<std::vector<uint32_t>>();
};

}  // namespace engine
