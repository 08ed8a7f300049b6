/*
 * Schedules notifications against a fake date clock and checks how they come out: through a
 * notify-send or gdbus script, or as a toast in the game. A test moves the clock by hand and steps
 * a frame, which delivers what is due. A script has to be written before that step, and
 * StepUntilReaped has to come before Args, since the helper is a real process that writes its file
 * in its own time. The last test needs only the clock, for the daily reward's countdown and date
 * arithmetic.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/services/ChildProcess.h"
#include "engine/services/DailyRewardClock.h"
#include "engine/services/DesktopNotifications.h"
#include "engine/services/Toast.h"
#include "tests/support/FakeDateClock.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// The desktop facility on a fake date clock, with PATH pointing at a folder of the test's own, so
// that the desktop's helpers are the test's scripts (or missing).
class DesktopNotificationsTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        clock = FakeDateClock::InstallAt(2024, 3, 5);
        clock->now.hour = 21;
        clock->now.minute = 0;
        bin = dataDir / "bin";
        std::filesystem::create_directories(bin);
        // Copied into a string before setenv, which may invalidate the pointer; it is null when
        // PATH is unset.
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        ::setenv("PATH", bin.c_str(), 1);
        facility.Initialize();
    }
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        HeadlessFixture::TearDown();
    }
    // A helper program: writes its arguments, one a line, to <name>.args and prints `output`.
    void Script(const std::string& name, const std::string& output) {
        const auto file = bin / name;
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it can be run. Its arguments are appended, so a second call adds to the first. A
        // single quote in the output would end the echo's quoting early.
        std::ofstream(file) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '"
                            << (bin / (name + ".args")).string() << "'\necho '" << output << "'\n";
        ::chmod(file.c_str(), 0755);
    }
    std::string Args(const std::string& name) {
        std::ifstream in(bin / (name + ".args"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void StepUntilReaped() {
        for (int i = 0; i < 5000 && ChildProcess::running() > 0; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a real process, not game time
        }
    }
    LocalNotification At(int hour, int minute) {
        // Starts from the clock's present, so the day and the second stay equal to now and only
        // the hour and minute differ.
        LocalNotification n{"Play Zarvel Now", "Body \"quoted\"; $(rm -rf x)", clock->now};
        n.fireAt.hour = hour;
        n.fireAt.minute = minute;
        return n;
    }

    FakeDateClock* clock = nullptr;
    DesktopNotifications facility;
    std::filesystem::path bin;
    std::string oldPath;
};

TEST_F(DesktopNotificationsTest, DeliveredAtItsTimeThroughNotifySend) {
    Script("notify-send", "42");
    ASSERT_TRUE(facility.Schedule(At(21, 45)));
    Step(30);
    EXPECT_EQ(ChildProcess::running(), 0u);
    EXPECT_EQ(facility.pending().size(), 1u);
    clock->now.minute = 45;
    Step();
    EXPECT_TRUE(facility.pending().empty());
    StepUntilReaped();
    EXPECT_EQ(Args("notify-send"),
              "--app-name=Tonk\n--print-id\n--\nPlay Zarvel Now\nBody \"quoted\"; $(rm -rf x)\n");
    EXPECT_TRUE(Toast::history().empty());
}

TEST_F(DesktopNotificationsTest, ATimeAlreadyPastIsNotDelivered) {
    EXPECT_FALSE(facility.Schedule(At(20, 59)));
    // A time equal to now counts as past when scheduling, though one already pending is delivered
    // once the clock reaches it.
    EXPECT_FALSE(facility.Schedule(At(21, 0)));
    EXPECT_TRUE(facility.pending().empty());
    EXPECT_EQ(LogCount("is past its time and is not delivered"), 2);
}

TEST_F(DesktopNotificationsTest, WithoutTheDesktopServiceTheGameShowsIt) {
    ASSERT_TRUE(facility.Schedule(At(21, 1)));
    // No script was written, so PATH holds no helper; a minute late, at 21:02 for 21:01, it is
    // still shown.
    clock->now.minute = 2;
    Step();
    EXPECT_EQ(Toast::history(), std::vector<std::string>{"Play Zarvel Now\nBody \"quoted\"; $(rm -rf x)"});
}

TEST_F(DesktopNotificationsTest, GdbusIsGivenQuotedTextsAndTakesThemDownWhenCleared) {
    Script("gdbus", "(uint32 7,)");
    ASSERT_TRUE(facility.Schedule(At(21, 1)));
    clock->now.minute = 1;
    Step();
    StepUntilReaped();
    const std::string sent = Args("gdbus");
    EXPECT_NE(sent.find("org.freedesktop.Notifications.Notify\n\"Tonk\"\n0\n\"\"\n\"Play Zarvel Now\"\n"
                        "\"Body \\\"quoted\\\"; $(rm -rf x)\"\n[]\n{}\n-1\n"),
              std::string::npos)
        << sent;
    // Closing needs the id 7 that the script printed, so the first child must have been reaped by
    // now.
    facility.ClearAllDelivered();
    StepUntilReaped();
    EXPECT_NE(Args("gdbus").find("org.freedesktop.Notifications.CloseNotification\n7\n"), std::string::npos);
    EXPECT_EQ(DesktopNotifications::VariantString("a\n\\"), "\"a\\u000a\\\\\"");
}

TEST_F(DesktopNotificationsTest, CancelledNotificationsAreNotDelivered) {
    ASSERT_TRUE(facility.Schedule(At(21, 30)));
    facility.CancelAllPending();
    // Well past 21:30 and with no helper, a notification still pending would land in the toast
    // history.
    clock->now.hour = 23;
    Step();
    EXPECT_TRUE(Toast::history().empty());
}

TEST_F(DesktopNotificationsTest, DailyRewardIsReadyAtTheNextLocalMidnight) {
    clock->now.hour = 23;
    clock->now.minute = 59;
    clock->now.second = 30;
    EXPECT_EQ(DailyRewardClock::SecondsUntilNext(), 30);
    // At midnight itself the wait is a whole day, not zero.
    clock->now = {2024, 12, 31, 0, 0, 0};
    EXPECT_EQ(DailyRewardClock::SecondsUntilNext(), 86400);
    EXPECT_EQ(clock->now.PlusSeconds(86400), (LocalDateTime{2025, 1, 1, 0, 0, 0}));
    EXPECT_EQ((LocalDateTime{2024, 2, 28, 23, 0, 0}).PlusSeconds(3600),
              (LocalDateTime{2024, 2, 29, 0, 0, 0}));
}

}  // namespace
