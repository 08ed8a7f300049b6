/*
 * Opens the main menu over a fake clock and fake notifications and checks which reminders get
 * scheduled, for when, and what the settings switch does to them. Scheduling happens as the menu
 * starts, so a test sets the clock, the preference or the service settings first and calls
 * OpenMenu afterwards. With both reminders present, the evening one comes first and the daily
 * bonus second, and the checks rely on that order.
 */
#include <gtest/gtest.h>

#include "engine/services/ServiceSettings.h"
#include "engine/ui/Toggle.h"
#include "game/outreach/NotificationManager.h"
#include "game/shell/Settings.h"
#include "tests/game/shell/MenuFixture.h"
#include "tests/support/FakeDateClock.h"
#include "tests/support/FakeNotifications.h"

using engine::LocalDateTime;

namespace {

// The main menu with fake notifications on a fake date clock (5 March 2024, 18:30:10).
class NotificationTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // InstallAt takes just the date, so the time of day is filled in afterwards. All of it has
        // to be in place before the menu opens, as the fire times are worked out from this clock.
        clock = engine::FakeDateClock::InstallAt(2024, 3, 5);
        clock->now.hour = 18;
        clock->now.minute = 30;
        clock->now.second = 10;
        notes = engine::FakeNotifications::Install();
    }
    void OpenMenu() { Open(MainMenuScene::kName); }
    std::vector<std::string> Bodies() const {
        std::vector<std::string> out;
        for (const auto& n : notes->scheduled)
            out.push_back(n.body);
        return out;
    }
    // Looked up anew on each call, because opening the menu again builds new objects and a kept
    // reference would point to the old ones. The menu must be open.
    engine::Toggle& SettingsToggle() {
        return *Find("SettingsPanel/Notification")->GetComponent<engine::Toggle>();
    }

    engine::FakeDateClock* clock = nullptr;
    // Points to the fake installed last. A test that installs another must store it here, or its
    // checks would look at the old one.
    engine::FakeNotifications* notes = nullptr;
};

TEST_F(NotificationTest, MenuStartSchedulesTheEveningAndTheBonusReminders) {
    OpenMenu();
    EXPECT_TRUE(notes->consentGranted());
    EXPECT_EQ(notes->cancelCalls, 1);
    EXPECT_EQ(notes->clearCalls, 1);
    ASSERT_EQ(notes->scheduled.size(), 2u);
    const engine::LocalNotification& evening = notes->scheduled[0];
    EXPECT_EQ(evening.title, "Play Zarvel Now");
    // The text may be any one of strArr, so the test asks for membership and not for a particular
    // line.
    EXPECT_NE(std::find(NotificationManager::strArr.begin(), NotificationManager::strArr.end(), evening.body),
              NotificationManager::strArr.end());
    EXPECT_EQ(evening.fireAt, (LocalDateTime{2024, 3, 5, 21, 45, 0}));
    // The daily bonus is ready at the next local midnight, when the new day's quests are drawn.
    EXPECT_EQ(notes->scheduled[1].body, "Your Daily Bonus is Ready To Collect ! Collect Now !");
    EXPECT_EQ(notes->scheduled[1].fireAt, (LocalDateTime{2024, 3, 6, 0, 0, 0}));
    EXPECT_TRUE(Logged("Trigger Date: 2024-03-05 21:45:00"));
    EXPECT_TRUE(Logged("Seting Notification At: 2024-03-06 00:00:00"));
}

TEST_F(NotificationTest, AfterQuarterToTenTheEveningReminderIsNotDelivered) {
    // The time is now 22:30:10, past 21:45. The reminder keeps its date of the same day, as the
    // log shows, and is not moved to the next evening, so the bonus is the one left.
    clock->now.hour = 22;
    OpenMenu();
    EXPECT_TRUE(Logged("Trigger Date: 2024-03-05 21:45:00"));
    EXPECT_EQ(Bodies(), std::vector<std::string>{NotificationManager::kBonusText});
}

TEST_F(NotificationTest, SwitchedOffOrUninitializedNothingIsScheduled) {
    // Each pass has a single reason to schedule nothing: first the preference is 0 while
    // initializing would work, then the preference is 1 while initializing fails.
    for (bool switchedOff : {true, false}) {
        logLines.clear();
        // A fresh fake starts its counters and its list from nothing, so the first pass cannot
        // affect the second.
        notes = engine::FakeNotifications::Install();
        UserPrefs::Notification(switchedOff ? 0 : 1);
        notes->canInitialize = switchedOff;
        OpenMenu();
        EXPECT_TRUE(Logged("Notification Not intialized")) << switchedOff;
        EXPECT_TRUE(notes->scheduled.empty());
        EXPECT_EQ(notes->cancelCalls, 0);
    }
}

TEST_F(NotificationTest, TheSettingsSwitchStoresItAndAppliesIt) {
    OpenMenu();
    EXPECT_TRUE(SettingsToggle().isOn());
    SettingsToggle().SetIsOn(false);
    EXPECT_EQ(UserPrefs::Notification(), 0);
    // Starting the menu made the first cancel and clear, and switching off makes the second.
    EXPECT_EQ(notes->cancelCalls, 2);
    EXPECT_EQ(notes->clearCalls, 2);
    EXPECT_TRUE(notes->scheduled.empty());
    SettingsToggle().SetIsOn(true);
    EXPECT_EQ(UserPrefs::Notification(), 1);
    EXPECT_TRUE(Logged("Notification Intialized"));
    EXPECT_EQ(notes->scheduled.size(), 2u);
    // Switching on schedules without cancelling first.
    EXPECT_EQ(notes->cancelCalls, 2);
    // A new menu shows the stored switch.
    UserPrefs::Notification(0);
    OpenMenu();
    EXPECT_FALSE(SettingsToggle().isOn());
}

TEST_F(NotificationTest, SettingsCanMoveBothTimes) {
    engine::ServiceSettings s = engine::ServiceSettings::Current();
    s.notifications.eveningDelaySeconds = 20;
    s.notifications.bonusDelaySeconds = 90;
    engine::ServiceSettings::Set(s);
    OpenMenu();
    ASSERT_EQ(notes->scheduled.size(), 2u);
    // The delays count from the clock's 18:30:10 and replace the usual times: 20 seconds gives
    // 18:30:30 and 90 seconds gives 18:31:40.
    EXPECT_EQ(notes->scheduled[0].fireAt, (LocalDateTime{2024, 3, 5, 18, 30, 30}));
    EXPECT_EQ(notes->scheduled[1].fireAt, (LocalDateTime{2024, 3, 5, 18, 31, 40}));
}

}  // namespace
