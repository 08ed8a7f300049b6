/*
 * Builds two local notifications and hands them to the notification service. Awake has to run
 * before Start, because Start schedules nothing unless the service reports itself initialised.
 * Start wipes earlier notifications and then schedules both, and switching the setting on goes
 * through the same scheduling path. The trigger functions only work out times and read the service
 * settings on each call, so a changed setting counts from the next scheduling.
 */
#include "game/outreach/NotificationManager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/services/DailyRewardClock.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/ServiceSettings.h"
#include "game/settings/UserPrefs.h"

const std::array<std::string, 5> NotificationManager::strArr = {
    "Improve your Judgement skills by playing Zarvel Game!",
    "Have fun by playing Zarvel anytime anywhere!",
    "World\u2019s number 1 Zarvel Game is waiting for you!",
    "Did you complted today's Quest ? Complete them now!",
    "Complete Daily Quests to earn some Extra Chips !",
};

namespace {

// The bool exists only so that Register runs during static initialisation; the registered callback
// empties the shared instance reference.
const bool kStaticsReset = engine::Statics::Register([] { NotificationManager::instance = nullptr; });

engine::LocalNotifications& Facility() {
    return engine::LocalNotifications::Current();
}

}  // namespace

void NotificationManager::Awake() {
    Facility().GrantConsent();
    Facility().Initialize();
    instance = this;
}

void NotificationManager::OnDestroy() {
    engine::ReleaseSingleton(this);
}

void NotificationManager::Start() {
    if (!Facility().isInitialized() || UserPrefs::Notification() != 1) {
        engine::Debug::Log("Notification Not intialized");
        return;
    }
    // Clearing has to come first: done after the scheduling, it would cancel the two reminders
    // just made.
    Facility().CancelAllPending();
    Facility().ClearAllDelivered();
    PrepareNotificationContent();
}

void NotificationManager::PrepareNotificationContent() {
    ScheduleLocalNotificationAtTime();
    SetRewardNotification();
}

engine::LocalDateTime NotificationManager::EveningTrigger() {
    const auto& settings = engine::ServiceSettings::Current().notifications;
    const engine::LocalDateTime now = engine::DateClock::LocalNow();
    // A delay wins over the clock time and is rounded to whole seconds, so 89.5 becomes 90.
    if (settings.eveningDelaySeconds)
        return now.PlusSeconds(std::llround(*settings.eveningDelaySeconds));
    engine::LocalDateTime at = now;
    // Defaults that sscanf overwrites part by part: "20:30" gives 20:30:00, and a text that does
    // not start with a number leaves 21:45:00. The date stays today's.
    at.hour = 21;
    at.minute = 45;
    at.second = 0;
    std::sscanf(settings.eveningTime.c_str(), "%d:%d:%d", &at.hour, &at.minute, &at.second);
    return at;
}

engine::LocalDateTime NotificationManager::BonusTrigger() {
    const auto& settings = engine::ServiceSettings::Current().notifications;
    // A delay that is set, even to zero, replaces the wait for the next reward.
    const long long seconds = settings.bonusDelaySeconds ? std::llround(*settings.bonusDelaySeconds)
                                                         : engine::DailyRewardClock::SecondsUntilNext();
    return engine::DateClock::LocalNow().PlusSeconds(seconds);
}

void NotificationManager::ScheduleLocalNotificationAtTime() {
    engine::LocalNotification n;
    n.title = kTitle;
    // The index stays within the array only because Range is expected to leave out its upper
    // bound, giving 0 to 4.
    n.body = strArr[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(strArr.size())))];
    n.fireAt = EveningTrigger();
    engine::Debug::Log("Trigger Date: " + n.fireAt.ToString());
    Facility().Schedule(n);
}

void NotificationManager::SetRewardNotification() {
    engine::LocalNotification n;
    n.title = kTitle;
    n.body = kBonusText;
    n.fireAt = BonusTrigger();
    engine::Debug::Log("Seting Notification At: " + n.fireAt.ToString());
    Facility().Schedule(n);
}

void NotificationManager::ToggleNotification() {
    if (!Facility().isInitialized())
        return;
    if (UserPrefs::Notification() == 1) {
        engine::Debug::Log("Notification Intialized");
        PrepareNotificationContent();
    } else {
        Facility().CancelAllPending();
        Facility().ClearAllDelivered();
    }
}
