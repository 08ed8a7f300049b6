// A service with nothing installed (the engine's statics started afresh, no composition root yet):
// each stands in with a null object that does nothing, and the first use of each says so once.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/services/Ads.h"
#include "engine/services/Clipboard.h"
#include "engine/services/DateClock.h"
#include "engine/services/GalleryPicker.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/MemoryClipboard.h"
#include "engine/services/OpenLink.h"
#include "engine/services/Purchasing.h"
#include "engine/services/Share.h"
#include "tests/support/HeadlessFixture.h"

namespace engine {
namespace {

class NoServiceTest : public testsupport::HeadlessFixture {
  protected:
    // The order matters: Reset comes after the base set-up, so what that installed is dropped, and
    // the log is cleared last, so that it holds only what the test itself causes.
    void SetUp() override {
        HeadlessFixture::SetUp();
        Engine::Reset();
        logLines.clear();
    }
};

TEST_F(NoServiceTest, EachServiceDoesNothingHarmlesslyAndSaysSoOnce) {
    // The second pass must behave like the first and add nothing to the log. The trace names the
    // pass in a failure message.
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        // Sharing goes through the clipboard, so this call already logs the clipboard's message
        // and the next one adds none.
        EXPECT_FALSE(Share::Send("subject", "text"));
        EXPECT_EQ(Clipboard::Current().GetText(), "");
        EXPECT_EQ(DateClock::LocalNow(), LocalDateTime{});

        std::vector<std::string> answers;
        GalleryPicker::Current().PickImage({}, [&](const std::string& path) { answers.push_back(path); });
        // The answer comes within the call and is empty, like a cancel, so a caller is not left
        // waiting.
        EXPECT_EQ(answers, std::vector<std::string>{""});
        EXPECT_FALSE(GalleryPicker::Current().isOpen());

        LocalNotifications& notes = LocalNotifications::Current();
        notes.Initialize();
        EXPECT_FALSE(notes.isInitialized());
        // The date lies far ahead, so it is not refused for being past.
        EXPECT_FALSE(notes.Schedule({"title", "body", LocalDateTime{2100, 1, 1}}));

        EXPECT_FALSE(OpenLink::URL("https://example.org/"));
        EXPECT_FALSE(Purchasing::Current().isInitialized());
        EXPECT_TRUE(Purchasing::Current().catalogue().empty());

        for (Ads::Network which : {Ads::Network::AdMob, Ads::Network::AudienceNetwork}) {
            AdNetwork& network = Ads::Get(which);
            EXPECT_EQ(network.name(), Ads::NameOf(which));
            // Ready at once, so nothing waits for it to come up.
            EXPECT_TRUE(network.isInitialized());
            Pending<AdLoadResult> load = network.Load(AdFormat::Interstitial, "placement");
            // Answered without a frame being stepped, yet nothing is ready to show.
            EXPECT_TRUE(load.ready());
            EXPECT_FALSE(network.IsReady(AdFormat::Interstitial, "placement"));
            EXPECT_FALSE(network.Show(AdFormat::Interstitial, "placement"));
            network.ShowBanner("banner", AdBannerSize::Standard, AdPosition::Top);
            EXPECT_FALSE(network.bannerShown());
            std::unique_ptr<AdBannerView> view = network.CreateBannerView("banner", AdBannerSize::Height50);
            // A view is handed out even here, so callers can use it without a null check; it just
            // never loads.
            ASSERT_NE(view, nullptr);
            view->LoadAd();
            view->Show(0, 0);
            EXPECT_FALSE(view->loaded());
        }
        EXPECT_FALSE(Ads::fullScreenShowing());
        // A few frames give anything put off the chance to run and log.
        Step(3);
    }
    // In the order of first use in the loop above, so moving a call there moves its line here.
    const std::vector<std::string> expected = {
        "no clipboard is installed; it does nothing until one is",
        "no date clock is installed; it does nothing until one is",
        "no picture picker is installed; it does nothing until one is",
        "no notification facility is installed; it does nothing until one is",
        "no link opener is installed; it does nothing until one is",
        "no purchasing facility is installed; it does nothing until one is",
        "no ad network is installed for AdMob; it never fills until one is",
        "no ad network is installed for Audience Network; it never fills until one is",
    };
    EXPECT_EQ(logLines, expected);
}

TEST_F(NoServiceTest, AServiceInstalledLaterTakesOver) {
    EXPECT_FALSE(Clipboard::Current().SetText("lost"));
    auto memory = std::make_unique<MemoryClipboard>();
    // Install takes ownership, so this pointer is how the test looks inside afterwards.
    MemoryClipboard* installed = memory.get();
    Clipboard::Install(std::move(memory));
    // The text reaches the clipboard without the subject.
    EXPECT_TRUE(Share::Send("subject", "kept"));
    EXPECT_EQ(installed->history, std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace engine
