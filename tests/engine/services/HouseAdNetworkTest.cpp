/*
 * Runs the house-ad network on simulated time: loads that answer after a set latency, full-screen
 * ads with a countdown, rewarded videos and banners. Make builds a network from JSON text and
 * writes its events as strings into one vector, so a test can check their order as well. A
 * full-screen ad goes through load, a few frames until the answer is in, show, and close through
 * its overlay. The test about turns needs no network: it asks the static Ads class, which gets the
 * ads from functions the game sets.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Ads.h"
#include "engine/services/HouseAdBanner.h"
#include "engine/services/HouseAdNetwork.h"
#include "engine/services/HouseAdOverlay.h"
#include "engine/services/HouseBannerView.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// Awaits one load, as a routine of the game would.
class Loader : public Component {
  public:
    // Empty until the awaited load has answered. It can hold an error as well as a value.
    std::optional<Result<AdLoadResult>> got;
    // The parameter is taken by value so that it lives in the coroutine's frame; a reference could
    // dangle once the routine has been suspended.
    Routine Await(Pending<AdLoadResult> pending) {
        Result<AdLoadResult> r = co_await pending;
        got = r;
    }
};

class HouseAdNetworkTest : public testsupport::HeadlessFixture {
  protected:
    // A second call in the same test destroys the earlier network, so a reference from the first
    // call must not be used afterwards. The events vector is not cleared and goes on filling.
    HouseAdNetwork& Make(const std::string& settingsJson) {
        network = std::make_unique<HouseAdNetwork>("AdMob", HouseAdSettings::FromJsonText(settingsJson));
        // The format is left out of the text; only the placement, or the error, is kept.
        loaded = network->events.onLoaded.Subscribe(
            [this](AdFormat, const std::string& p) { events.push_back("loaded " + p); });
        failed = network->events.onFailedToLoad.Subscribe(
            [this](AdFormat, const std::string& e) { events.push_back("failed " + e); });
        closed = network->events.onClosed.Subscribe([this](AdFormat) { events.push_back("closed"); });
        rewarded = network->events.onRewarded.Subscribe([this] { events.push_back("rewarded"); });
        return *network;
    }

    // Members are destroyed in reverse order, so the subscriptions declared below go before the
    // network they listen to.
    std::unique_ptr<HouseAdNetwork> network;
    std::vector<std::string> events;
    Event<AdFormat, const std::string&>::Subscription loaded, failed;
    Event<AdFormat>::Subscription closed;
    Event<>::Subscription rewarded;
};

TEST_F(HouseAdNetworkTest, SettingsKeepDefaultsForWhatIsMissingOrWrongAndClampTheRest) {
    // Text that cannot be parsed gives the full set of defaults instead of a failure.
    HouseAdSettings d = HouseAdSettings::FromJsonText("not json");
    EXPECT_EQ(d.latencySeconds, 1);
    EXPECT_EQ(d.fillRate, 1);
    EXPECT_GE(d.closeAfterSeconds, 3);
    // A number out of range goes to the nearest limit: -4 becomes 0 and a rate of 3 becomes 1. A
    // value of the wrong type, such as "long", or an empty error text leaves the default in place.
    HouseAdSettings s = HouseAdSettings::FromJsonText(
        R"({"latencySeconds": -4, "fillRate": 3, "failure": "Ad was re-loaded too frequently",
            "closeAfterSeconds": 1, "videoSeconds": "long", "noFillError": ""})");
    EXPECT_EQ(s.latencySeconds, 0);
    EXPECT_EQ(s.fillRate, 1);
    EXPECT_EQ(s.failure, "Ad was re-loaded too frequently");
    EXPECT_EQ(s.closeAfterSeconds, HouseAdSettings::kMinCloseAfter);
    EXPECT_EQ(s.videoSeconds, 6);
    EXPECT_EQ(s.noFillError, "No fill");
}

// The number of the load and the rate alone decide, so the pattern can be repeated. At 0.5 loads
// 0, 2 and 4 fill; at one third only loads 0 and 3 of the six do.
TEST_F(HouseAdNetworkTest, FillsAreSpreadEvenlyAtTheRate) {
    auto pattern = [](double rate) {
        std::string out;
        for (long n = 0; n < 6; ++n)
            out += HouseAdNetwork::Fills(n, rate) ? '+' : '-';
        return out;
    };
    EXPECT_EQ(pattern(1), "++++++");
    EXPECT_EQ(pattern(0), "------");
    EXPECT_EQ(pattern(0.5), "+-+-+-");
    EXPECT_EQ(pattern(1.0 / 3), "+--+--");
}

TEST_F(HouseAdNetworkTest, ALoadAnswersAfterTheLatencyAndAwaitersGetTheResult) {
    HouseAdNetwork& n = Make(R"({"latencySeconds": 2})");
    Pending<AdLoadResult> pending = n.Load(AdFormat::Interstitial, "inter");
    // A second request for the same ad shares the first one's answer.
    Pending<AdLoadResult> again = n.Load(AdFormat::Interstitial, "inter");
    Loader* loader = GameObject::Create("Loader")->AddComponent<Loader>();
    // The routine waits on the second Pending while the test polls the first, so both have to be
    // answered by the one load.
    loader->StartCoroutine(loader->Await(again));
    // 1.9 s is just short of the latency of 2 s, and the 0.2 s below passes it, which leaves room
    // for the length of a frame.
    StepSeconds(1.9);
    EXPECT_FALSE(pending.ready());
    EXPECT_FALSE(n.IsReady(AdFormat::Interstitial, "inter"));
    StepSeconds(0.2);
    ASSERT_TRUE(pending.ready());
    EXPECT_TRUE(pending.result()->ok());
    ASSERT_TRUE(loader->got.has_value());
    EXPECT_EQ(loader->got->value().placement, "inter");
    EXPECT_TRUE(n.IsReady(AdFormat::Interstitial, "inter"));
    // One event, though Load was called twice.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded inter"}));
}

TEST_F(HouseAdNetworkTest, FailuresCarryTheConfiguredText) {
    HouseAdNetwork& n = Make(R"({"latencySeconds": 0, "failure": "Ad was re-loaded too frequently"})");
    Pending<AdLoadResult> pending = n.Load(AdFormat::Rewarded, "video");
    // Even with no latency the answer is read only after frames have been stepped, not straight
    // after Load.
    Step(2);
    ASSERT_TRUE(pending.ready());
    EXPECT_EQ(pending.result()->error(), "Ad was re-loaded too frequently");
    EXPECT_EQ(events, (std::vector<std::string>{"failed Ad was re-loaded too frequently"}));
    // This replaces the network behind n, whose result has been read by now.
    HouseAdNetwork& unfilled = Make(R"({"latencySeconds": 0, "fillRate": 0})");
    Pending<AdLoadResult> none = unfilled.Load(AdFormat::Rewarded, "video");
    // An empty id has an error of its own. At a fill rate of 0 the load would fail anyway, so the
    // text shows that the id is checked first.
    Pending<AdLoadResult> noId = unfilled.Load(AdFormat::Rewarded, "");
    Step(2);
    EXPECT_EQ(none.result()->error(), "No fill");
    EXPECT_EQ(noId.result()->error(), "No placement id");
}

TEST_F(HouseAdNetworkTest, AnInterstitialClosesOnlyAfterItsCountdown) {
    HouseAdNetwork& n = Make(R"({"latencySeconds": 0, "closeAfterSeconds": 4})");
    // The returned Pending is dropped; the load runs on without it.
    n.Load(AdFormat::Interstitial, "inter");
    Step(2);
    ASSERT_TRUE(n.Show(AdFormat::Interstitial, "inter"));
    // Showing uses up the loaded ad, so another Load is needed before the next Show.
    EXPECT_FALSE(n.IsReady(AdFormat::Interstitial, "inter"));
    EXPECT_TRUE(Ads::fullScreenShowing() || n.isShowing());
    Step();
    HouseAdOverlay* overlay = n.overlay().get();
    ASSERT_NE(overlay, nullptr);
    // The label gives the seconds left, rounded up: 4 at the start, 1 when half a second remains
    // after 3.5 s, and X once the time is over.
    EXPECT_EQ(overlay->closeLabel->text, "4");
    // The game's time standing still does not stop the countdown.
    Time::SetTimeScale(0);
    StepSeconds(3.5);
    EXPECT_EQ(overlay->closeLabel->text, "1");
    // What Press returns during the countdown is left open. The check fails only if the press was
    // taken and the ad is gone.
    EXPECT_FALSE(overlay->closeButton->Press() && !n.isShowing());
    EXPECT_TRUE(n.isShowing());
    StepSeconds(0.6);
    EXPECT_EQ(overlay->closeLabel->text, "X");
    EXPECT_TRUE(overlay->closeButton->Press());
    EXPECT_FALSE(n.isShowing());
    EXPECT_EQ(events.back(), "closed");
    // The time scale is static, so it is set back here.
    Time::SetTimeScale(1);
}

TEST_F(HouseAdNetworkTest, AFullScreenAdTakesEveryKeyAndTheBackKeyClosesItOnceItCan) {
    std::vector<std::string> behind;
    // These stand for the game behind the ad. A key is kept as a one-letter string, so Enter
    // appears as a line break in the last check.
    auto keys = EventSystem::keyPressed.Subscribe([&](char k) { behind.push_back(std::string(1, k)); });
    auto back = EventSystem::backKeyPressed.Subscribe([&] { behind.push_back("back"); });
    HouseAdNetwork& n = Make(R"({"latencySeconds": 0, "closeAfterSeconds": 3})");
    n.Load(AdFormat::Interstitial, "inter");
    Step(2);
    ASSERT_TRUE(n.Show(AdFormat::Interstitial, "inter"));
    Step();
    // Enter, Space, a letter and the back key before the countdown ends: nothing behind hears them,
    // and the ad stays.
    for (char k : {EventSystem::kEnter, EventSystem::kSpace, 'k'})
        EventSystem::Key(k);
    EventSystem::BackKey();
    EXPECT_TRUE(n.isShowing());
    EXPECT_TRUE(behind.empty());
    // Just past the countdown of 3 s. The back key now closes the ad, and that same key press is
    // still kept from the game.
    StepSeconds(3.1);
    EventSystem::BackKey();
    EXPECT_FALSE(n.isShowing());
    EXPECT_EQ(events.back(), "closed");
    EXPECT_TRUE(behind.empty());
    // Once it is gone the keys reach the game again.
    Step();
    EventSystem::Key(EventSystem::kEnter);
    EventSystem::BackKey();
    EXPECT_EQ(behind, (std::vector<std::string>{"\n", "back"}));
}

TEST_F(HouseAdNetworkTest, TheAdsOwnButtonClosesItAndOpensWhatItNames) {
    int opened = 0;
    // Starts as true so that the false below proves the ad was already closed when open ran.
    bool showingWhenOpened = true;
    HouseAd ad;
    ad.title = "Spin the wheel";
    ad.action = "Spin now";
    // The first function gives the game's ads, the second the texts around them.
    Ads::SetHouseAds(
        [&] {
            HouseAd copy = ad;
            copy.open = [&] {
                ++opened;
                showingWhenOpened = network->isShowing();
            };
            return std::vector<HouseAd>{copy};
        },
        [] { return HouseAdTexts{}; });
    HouseAdNetwork& n = Make(R"({"latencySeconds": 0, "closeAfterSeconds": 5})");
    n.Load(AdFormat::Interstitial, "inter");
    Step(2);
    ASSERT_TRUE(n.Show(AdFormat::Interstitial, "inter"));
    Step();
    HouseAdOverlay* overlay = n.overlay().get();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->actionButton);
    // The call to action works at once, countdown or not.
    EXPECT_TRUE(overlay->actionButton->Press());
    EXPECT_FALSE(n.isShowing());
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(showingWhenOpened);
    EXPECT_EQ(events.back(), "closed");
}

TEST_F(HouseAdNetworkTest, TheShowingsTakeTurnsWithTheGamesAdsMadeAllAtOnceOrOneAtATime) {
    auto titled = [](const char* title) {
        HouseAd ad;
        ad.title.append(title);
        return ad;
    };
    // Writes one letter for each of five turns, or a dash where there is no ad.
    auto turns = [] {
        std::string out;
        for (size_t turn = 0; turn < 5; ++turn) {
            std::optional<HouseAd> ad = Ads::HouseAdFor(turn);
            out.append(ad ? ad->title : "-");
        }
        return out;
    };
    EXPECT_EQ(turns(), "-----");  // the game gave none
    int madeAll = 0;
    Ads::SetHouseAds(
        [&] {
            ++madeAll;
            return std::vector<HouseAd>{titled("a"), titled("b"), titled("c")};
        },
        [] { return HouseAdTexts{}; });
    // With three ads the turn number wraps round: turns 0 to 4 give ads 0, 1, 2, 0 and 1.
    EXPECT_EQ(turns(), "abcab");
    std::vector<size_t> madeOne;
    size_t count = 3;
    // With a count and a function for a single ad, only the ad whose turn it is gets made, and the
    // function for the whole list is not called.
    Ads::SetHouseAds(
        [&] {
            ++madeAll;
            return std::vector<HouseAd>{};
        },
        [] { return HouseAdTexts{}; }, [&] { return count; },
        [&](size_t index) {
            madeOne.push_back(index);
            return titled(index == 0 ? "a" : index == 1 ? "b" : "c");
        });
    // Set back to zero because the turns above have raised it.
    madeAll = 0;
    EXPECT_EQ(turns(), "abcab");
    EXPECT_EQ(madeOne, (std::vector<size_t>{0, 1, 2, 0, 1}));
    EXPECT_EQ(madeAll, 0);
    // The lambda reads count afresh, so an ad list that has become empty is noticed at the next
    // turn and gives no ad.
    count = 0;
    EXPECT_EQ(turns(), "-----");
}

TEST_F(HouseAdNetworkTest, AVideoRewardsWhenItHasPlayedAndPaysNothingClosedEarly) {
    HouseAdNetwork& n = Make(R"({"latencySeconds": 0, "videoSeconds": 3})");
    n.Load(AdFormat::Rewarded, "video");
    Step(2);
    ASSERT_TRUE(n.Show(AdFormat::Rewarded, "video"));
    StepSeconds(1.5);
    HouseAdOverlay* overlay = n.overlay().get();
    ASSERT_NE(overlay, nullptr);
    // 1.5 s of 3 s is half; the tolerance allows for whole frames. The 1.5 s left are rounded up
    // to 2 in the text.
    EXPECT_NEAR(overlay->progressFill->fillAmount, 0.5f, 0.05f);
    EXPECT_EQ(overlay->statusText->text, "Reward in 2 s");
    // Closed before the end, so the event list has no "rewarded".
    EXPECT_TRUE(overlay->Close());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded video", "closed"}));

    events.clear();
    // The first showing used up the video, so it has to be loaded again.
    n.Load(AdFormat::Rewarded, "video");
    Step(2);
    ASSERT_TRUE(n.Show(AdFormat::Rewarded, "video"));
    StepSeconds(3.1);
    // The second showing has its own overlay; the pointer from the first must not be used again.
    overlay = n.overlay().get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->rewarded());
    EXPECT_EQ(overlay->statusText->text, "Reward earned!");
    EXPECT_TRUE(overlay->closeButton->Press());
    // The reward is reported before the close, so a listener to onClosed can already count on it.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded video", "rewarded", "closed"}));
}

TEST_F(HouseAdNetworkTest, TheBannerLoadsAtItsPlaceHidesAndComesBack) {
    HouseAdNetwork& n = Make(R"({"latencySeconds": 0.5})");
    int loadedBanners = 0, closedBanners = 0;
    // The banner reports through events of its own, apart from those that Make subscribes to.
    auto l = n.events.onBannerLoaded.Subscribe([&] { ++loadedBanners; });
    auto c = n.events.onBannerClosed.Subscribe([&] { ++closedBanners; });
    n.ShowBanner("banner", AdBannerSize::Standard, AdPosition::TopRight);
    n.HideBanner();  // hidden before it arrived: it stays hidden
    // The load is not cancelled by the hide: the event comes and the banner exists, but it is not
    // shown.
    StepSeconds(0.6);
    EXPECT_EQ(loadedBanners, 1);
    ASSERT_TRUE(n.banner());
    EXPECT_FALSE(n.bannerShown());
    // The banner is loaded already, so it appears at once, without another wait.
    n.ShowBanner("banner", AdBannerSize::Standard, AdPosition::TopRight);
    EXPECT_TRUE(n.bannerShown());
    // 960 plus the width of 320 is 1280, which puts the banner's right edge at the right edge of
    // the screen.
    EXPECT_EQ(n.banner()->topLeft, (Vec2{960, 0}));
    EXPECT_EQ(n.banner()->size, (Vec2{320, 50}));
    // A tap opens the ad's page; coming back from it is the banner's close.
    EXPECT_TRUE(n.banner()->button->Press());
    ASSERT_TRUE(n.overlay());
    EXPECT_TRUE(n.overlay()->Close());
    EXPECT_EQ(closedBanners, 1);
    // The banner is looked for only after the next frame.
    n.DestroyBanner();
    Step();
    EXPECT_FALSE(n.banner());
    EXPECT_FALSE(n.bannerShown());
}

TEST_F(HouseAdNetworkTest, ABannerViewLoadsShowsWhereItIsPutAndCountsOneImpression) {
    HouseAdNetwork& n = Make(R"({"latencySeconds": 0.2, "initSeconds": 1})");
    n.Initialize();
    EXPECT_FALSE(n.isInitialized());
    StepSeconds(1.1);
    EXPECT_TRUE(n.isInitialized());
    // The test owns the view, which has events of its own and places its banner by coordinates.
    std::unique_ptr<AdBannerView> view = n.CreateBannerView("fb-banner", AdBannerSize::Height50);
    int loadedViews = 0, impressions = 0;
    auto l = view->onLoaded.Subscribe([&] { ++loadedViews; });
    auto i = view->onImpression.Subscribe([&] { ++impressions; });
    view->Show(640, 0);  // before its load: nothing
    view->LoadAd();
    StepSeconds(0.3);
    EXPECT_EQ(loadedViews, 1);
    view->Show(640, 0);
    Step(2);
    view->Show(640, 0);
    Step(2);
    // Two calls of Show after the load still count as one impression.
    EXPECT_EQ(impressions, 1);
    // The cast is not checked at run time, so it holds only as long as HouseAdNetwork hands out
    // this type of view.
    auto* house = static_cast<HouseBannerView*>(view.get());
    ASSERT_TRUE(house->banner());
    EXPECT_EQ(house->banner()->topLeft, (Vec2{640, 0}));
    // Twice as wide as the Standard banner: from x 640 it reaches to 1280.
    EXPECT_EQ(house->banner()->size, (Vec2{640, 50}));
    // Removes the banner but not the view itself, so house can still be read until the reset
    // below.
    view->Dispose();
    Step();
    EXPECT_FALSE(house->banner());
    view.reset();
    // One more frame runs after the view is gone, with house now dangling.
    Step();
}

}  // namespace
