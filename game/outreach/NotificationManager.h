#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"
#include "engine/services/DateClock.h"

// Calls the player back with two local notifications, scheduled afresh at every start of the main
// menu: an evening reminder at 21:45 local time with one of five texts, and a daily-bonus reminder
// when the next daily reward is ready (the next local midnight, when new daily quests are drawn).
// A reminder whose time has already passed when it is scheduled (the evening one on a start after
// 21:45) is not delivered; the next start schedules it again. The service settings can move both
// times (notifications.eveningTime, eveningDelaySeconds, bonusDelaySeconds). The stored
// `Notification` switch turns them on and off. A scene singleton.
class NotificationManager : public engine::Component {
  public:
    static constexpr const char* kTitle = "Play Zarvel Now";
    static constexpr const char* kBonusText = "Your Daily Bonus is Ready To Collect ! Collect Now !";
    static const std::array<std::string, 5> strArr;

    static inline engine::Ref<NotificationManager> instance;

    // Set in the scene; the notifications do not use it.
    engine::Sprite smallIcon;

    // Applies the stored switch: 1 schedules both reminders (without cancelling earlier ones),
    // anything else cancels the pending ones and clears the delivered ones.
    void ToggleNotification();

    // Today's evening reminder time (or the settings' override).
    static engine::LocalDateTime EveningTrigger();
    // When the daily-bonus reminder comes: now plus the time left until the next daily reward.
    static engine::LocalDateTime BonusTrigger();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ScheduleLocalNotificationAtTime();
    void SetRewardNotification();
    void PrepareNotificationContent();
};
