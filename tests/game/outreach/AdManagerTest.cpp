/*
 * Fixes when the ad controller asks for ads, which network it shows from and what a watched video
 * pays. A test opens a scene, which asks for rewarded ads in the menu and interstitials at the
 * table, then makes an ad ready, shows it, and fires Reward and Close by hand. Rewarded requests
 * are spaced by 31 s, and that wait carries over to the controller of the next scene. Tests that
 * step 40 s do so to get past the wait, so a missing request means it was dropped and not just
 * delayed.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/game/outreach/AdFixture.h"

using engine::AdFormat;
using Network = AdManager::Network;
using Placement = AdManager::RewardedPlacement;

namespace {

class AdManagerTest : public AdFixture {};

TEST_F(AdManagerTest, FirstRequestGoesAtOnceAndTheNextWaits31Seconds) {
    Open("MainMenu");
    // The menu asks both networks for a rewarded ad in the frame it starts.
    auto first = Loads(*admob, AdFormat::Rewarded);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].placement, Id(Network::AdMob, AdFormat::Rewarded));
    EXPECT_LT(first[0].time, 0.2);
    ASSERT_EQ(Loads(*fb, AdFormat::Rewarded).size(), 1u);

    // A failure asks again at the other placement, but not before 31 s have passed since the first.
    ASSERT_TRUE(admob->FailLoad(AdFormat::Rewarded, first[0].placement, "No fill"));
    EXPECT_TRUE(Logged("AdMob Rewarded ad was failed to load"));
    // The switch happens on the failure itself, long before the request that uses it goes out.
    EXPECT_EQ(ads().rewardedAdPlacement, Placement::Second);
    StepSeconds(30.5);
    EXPECT_EQ(Loads(*admob, AdFormat::Rewarded).size(), 1u);
    StepUntil([&] { return Loads(*admob, AdFormat::Rewarded).size() == 2; });
    auto second = Loads(*admob, AdFormat::Rewarded)[1];
    EXPECT_EQ(second.placement, Id(Network::AdMob, AdFormat::Rewarded, Placement::Second));
    EXPECT_GE(second.time - first[0].time, 31.0);
    // A window of 2/15 s, about 0.133 s: if the first request went at 0.1 s, the second must fall
    // between 31.1 s and about 31.233 s.
    EXPECT_LT(second.time - first[0].time, 31.0 + 2.0 / 15);
}

TEST_F(AdManagerTest, ThePacingOutlivesTheSceneAndTheTableAsksForInterstitials) {
    Open("MainMenu");
    Open("Game");
    // A new scene: the interstitials have never been asked for, so they go at once.
    EXPECT_EQ(Loads(*admob, AdFormat::Interstitial).size(), 1u);
    EXPECT_EQ(Loads(*fb, AdFormat::Interstitial).size(), 1u);
    Open("MainMenu");
    // The rewarded ads were asked for a moment ago: the new menu waits.
    EXPECT_EQ(Loads(*admob, AdFormat::Rewarded).size(), 1u);
    StepUntil([&] { return Loads(*admob, AdFormat::Rewarded).size() == 2; });
    // The first request went out near time 0, so a second before 31.0 would mean the new scene had
    // forgotten it.
    EXPECT_GE(engine::Time::unscaledTime(), 31.0);
}

TEST_F(AdManagerTest, TwoAdMobVideosAlternateTheirPlacements) {
    Open("MainMenu");
    const std::string first = Id(Network::AdMob, AdFormat::Rewarded, Placement::Default);
    const std::string second = Id(Network::AdMob, AdFormat::Rewarded, Placement::Second);
    ASSERT_TRUE(admob->Fill(AdFormat::Rewarded, first));
    ads().ShowAd(2);
    ASSERT_EQ(admob->shows.size(), 1u);
    EXPECT_EQ(admob->shows[0].placement, first);
    EXPECT_EQ(LastToast(), "Showing Video...");
    // The placement flips when the video is shown, not when it closes, so the load that follows
    // the close already goes to the other one.
    EXPECT_EQ(ads().rewardedAdPlacement, Placement::Second);
    admob->Close();

    // The next load goes to the second placement once the interval has passed.
    StepUntil([&] { return Loads(*admob, AdFormat::Rewarded).size() == 2; });
    EXPECT_EQ(Loads(*admob, AdFormat::Rewarded)[1].placement, second);
    ASSERT_TRUE(admob->Fill(AdFormat::Rewarded, second));
    ads().ShowAd(2);
    ASSERT_EQ(admob->shows.size(), 2u);
    EXPECT_EQ(admob->shows[1].placement, second);
    // The space before the dots matters: the second placement's toast has it and the default's
    // does not, so the text also tells which of the two was shown.
    EXPECT_EQ(LastToast(), "Showing Video ...");
    EXPECT_EQ(ads().rewardedAdPlacement, Placement::Default);
    admob->Close();
    StepUntil([&] { return Loads(*admob, AdFormat::Rewarded).size() == 3; });
    EXPECT_EQ(Loads(*admob, AdFormat::Rewarded)[2].placement, first);
}

TEST_F(AdManagerTest, WithNoVideoReadyTheToastSaysSoAndNothingIsShown) {
    Open("MainMenu");
    ads().ShowAd(2);
    EXPECT_EQ(LastToast(), "No Video Available...");
    EXPECT_TRUE(admob->shows.empty() && fb->shows.empty());
    // Audience Network's video is the last choice.
    ASSERT_TRUE(fb->Fill(AdFormat::Rewarded, Id(Network::AudienceNetwork, AdFormat::Rewarded)));
    ads().ShowAd(2);
    EXPECT_EQ(fb->shows.size(), 1u);
    EXPECT_EQ(LastToast(), "Showing Video ...");
}

TEST_F(AdManagerTest, ASpinVideoBanksTheSpinOnTheRewardAndOffersItAfterTheClose) {
    int offered = 0;
    // Set before the scene opens, and static, so it does not depend on a controller existing yet.
    AdManager::onSpinPaid = [&] { ++offered; };
    Open("MainMenu");
    admob->SetReady(AdFormat::Rewarded, Id(Network::AdMob, AdFormat::Rewarded));
    ads().ShowAd(1);
    admob->Reward();
    EXPECT_TRUE(ads().IsRewarded);
    // The spin is stored as soon as the reward arrives, so it is kept even if the close never
    // comes. Only the offer and the toast wait for Close.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AdManager::kSpinCounterKey), 1);
    EXPECT_EQ(offered, 0);
    admob->Close();
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(LastToast(), "You've Got 1 free Spin");
    EXPECT_EQ(CoinBalance::Coins(), 1000);
}

TEST_F(AdManagerTest, ACoinsVideoPays500AndAdvancesTheVideoAchievementsASecondLater) {
    Open("MainMenu");
    fb->SetReady(AdFormat::Rewarded, Id(Network::AudienceNetwork, AdFormat::Rewarded));
    ads().ShowAd(2);
    fb->Reward();
    // Unlike a spin, the coins are paid at the close: Reward leaves the balance at 1000, and Close
    // brings it to 1500.
    EXPECT_EQ(CoinBalance::Coins(), 1000);
    fb->Close();
    EXPECT_EQ(CoinBalance::Coins(), 1500);
    EXPECT_EQ(LastToast(), "Congratulation You've Got Free 500 Coins");
    EXPECT_TRUE(Logged("Congratulation You've Got Free 500 Coins"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AdManager::kSpinCounterKey), 0);
    // 0.9 s and then 0.2 s more put the two checks on either side of the one-second delay.
    StepSeconds(0.9);
    EXPECT_TRUE(advanced.empty());
    StepSeconds(0.2);
    EXPECT_EQ(advanced, (std::vector<std::string>{"dailyVideo", "video100"}));
    // Audience Network asks for its next video after the close.
    EXPECT_EQ(Loads(*fb, AdFormat::Rewarded).size(), 1u);
    StepUntil([&] { return Loads(*fb, AdFormat::Rewarded).size() == 2; });
}

TEST_F(AdManagerTest, AVideoClosedBeforeItsRewardPaysNothing) {
    Open("MainMenu");
    admob->SetReady(AdFormat::Rewarded, Id(Network::AdMob, AdFormat::Rewarded));
    ads().ShowAd(2);
    admob->Close();
    // Longer than the one-second delay of the achievements, so a late one would be caught.
    StepSeconds(2);
    EXPECT_EQ(CoinBalance::Coins(), 1000);
    EXPECT_TRUE(advanced.empty());
    // The spelling has to match the controller's log text. With any other spelling this check
    // would pass whatever happened.
    EXPECT_FALSE(Logged("RewardedVideoSucesess"));
}

TEST_F(AdManagerTest, ShowAdKeepsItsChoiceForOtherValues) {
    Open("MainMenu");
    ads().ShowAd(1);
    // 7 is neither 1 (spin) nor 2 (coins), so the flags from the call before it stay as they were.
    // The two valid values each clear the other's flag.
    ads().ShowAd(7);
    EXPECT_TRUE(ads().watchForSpin);
    EXPECT_FALSE(ads().watchForChips);
    ads().ShowAd(2);
    EXPECT_FALSE(ads().watchForSpin);
    EXPECT_TRUE(ads().watchForChips);
}

// One failed load: line is the log text expected in front of error, and reloads says whether a
// second request should follow.
struct FailureCase {
    AdFormat format;
    const char* error;
    bool reloads;
    const char* line;
};

class AudienceFailureTest : public AdManagerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AudienceFailureTest, ReloadsUnlessItWasAskedTooOften) {
    const FailureCase& c = GetParam();
    // The scene has to be the one that asks for this format, since FailLoad needs a load to
    // answer.
    Open(c.format == AdFormat::Interstitial ? "Game" : "MainMenu");
    std::string id = Id(Network::AudienceNetwork, c.format);
    ASSERT_TRUE(fb->FailLoad(c.format, id, c.error));
    EXPECT_TRUE(Logged(std::string(c.line) + c.error));
    // Compares two truth values: the line must appear when no reload is expected and must be
    // absent otherwise.
    EXPECT_EQ(Logged("Ad was loaded Too Freq."), !c.reloads);
    StepSeconds(40);
    EXPECT_EQ(Loads(*fb, c.format).size(), c.reloads ? 2u : 1u);
}

// The two rewarded errors differ only by a final full stop, yet the first stops the reload and the
// second does not. The match is on the whole text, so a reworded error counts as an ordinary
// failure.
INSTANTIATE_TEST_SUITE_P(Cases, AudienceFailureTest,
                         ::testing::Values(FailureCase{AdFormat::Interstitial,
                                                       "Ad was re-loaded too frequently", false,
                                                       "Interstitial ad failed to load Error : "},
                                           FailureCase{AdFormat::Interstitial, "No fill", true,
                                                       "Interstitial ad failed to load Error : "},
                                           FailureCase{AdFormat::Rewarded, "Ad was re-loaded too frequently",
                                                       false, "Fb Rewarded ad failed to load Error : "},
                                           FailureCase{AdFormat::Rewarded, "Ad was re-loaded too frequently.",
                                                       true, "Fb Rewarded ad failed to load Error : "}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             // GoogleTest wants unique names without spaces or punctuation, so the
                             // name is built from format and outcome, as in RewardedTooFrequent. A
                             // second case with the same pair would clash.
                             std::string name =
                                 info.param.format == AdFormat::Interstitial ? "Interstitial" : "Rewarded";
                             return name.append(info.param.reloads ? "Reloads" : "TooFrequent");
                         });

TEST_F(AdManagerTest, OfflineNothingIsAskedFor) {
    online = false;
    Open("MainMenu");
    EXPECT_FALSE(AdManager::_isNetAvialable);
    Open("Game");
    ads().ShowBannerAd();
    StepSeconds(40);
    EXPECT_TRUE(admob->loads.empty());
    EXPECT_TRUE(fb->loads.empty());
    EXPECT_TRUE(admob->bannerShows.empty());
    // Back online: the next check finds it, and the next event that loads asks again.
    online = true;
    // Reading the flag returns the last known answer and starts a new check, so the change shows
    // only after a step.
    EXPECT_FALSE(AdManager::isInternetAvailabel());
    Step();
    EXPECT_TRUE(AdManager::isInternetAvailabel());
    // Puts an ad in place without a load, as none was ever asked for. Its close is then the event
    // that loads, and it goes at once because no earlier request holds it back.
    admob->SetReady(AdFormat::Interstitial, Id(Network::AdMob, AdFormat::Interstitial));
    ads().ShowInterstitialAd();
    admob->Close();
    Step();
    EXPECT_EQ(Loads(*admob, AdFormat::Interstitial).size(), 1u);
    EXPECT_TRUE(Logged("Interstitial ad has been closed."));
}

TEST_F(AdManagerTest, InterstitialsComeFromAdMobFirst) {
    Open("Game");
    ads().ShowInterstitialAd();
    EXPECT_TRUE(Logged("No Interstial Ad Found"));
    fb->SetReady(AdFormat::Interstitial, Id(Network::AudienceNetwork, AdFormat::Interstitial));
    admob->SetReady(AdFormat::Interstitial, Id(Network::AdMob, AdFormat::Interstitial));
    ads().ShowInterstitialAd();
    EXPECT_TRUE(Logged("Showing Ad From AdMob"));
    EXPECT_EQ(admob->shows.size(), 1u);
    // The AdMob ad is used up once shown, so the next call falls through to Audience Network's,
    // which has been ready all along.
    admob->Close();
    ads().ShowInterstitialAd();
    EXPECT_TRUE(Logged("Showing Ad From FB"));
    EXPECT_TRUE(fb->isShowing());
}

TEST_F(AdManagerTest, AFailedAdMobBannerGivesWayToAudienceNetworksOnceItsClientIsReady) {
    Open("Game");
    fb->initialized = false;
    ads().ShowBannerAd();
    ASSERT_EQ(admob->bannerShows.size(), 1u);
    admob->BannerFailed("No fill");
    EXPECT_TRUE(Logged("Banner Ad Failed to load"));
    // The client is not up yet: the view waits, a frame at a time.
    Step(3);
    // The wait logs in each frame, so three steps give at least three lines.
    EXPECT_GE(LogCount("Audience Network Client has not been intialized"), 3);
    EXPECT_TRUE(fb->views.empty());
    fb->initialized = true;
    Step();
    ASSERT_EQ(fb->views.size(), 1u);
    auto view = fb->views[0];
    EXPECT_EQ(view->placement, Id(Network::AudienceNetwork, AdFormat::Banner));
    EXPECT_EQ(view->size, engine::AdBannerSize::Height50);
    EXPECT_EQ(view->loads, 1);
    view->view->Loaded();
    EXPECT_TRUE(Logged("Banner loaded."));
    EXPECT_TRUE(ads().isFbBannerLoaded);
    // The view is shown from its loaded event and not on creation.
    ASSERT_EQ(view->shows.size(), 1u);
    EXPECT_EQ(view->shows[0], (std::pair<float, float>{640, 0}));
    view->view->onImpression.Invoke();
    view->view->onClicked.Invoke();
    EXPECT_TRUE(Logged("Banner logged impression."));
    EXPECT_TRUE(Logged("Banner clicked."));

    ads().HideBanner();
    // The two networks are cleaned up differently: Audience Network's view is disposed and the
    // pointer cleared, while AdMob's banner is only hidden.
    EXPECT_TRUE(view->disposed);
    EXPECT_EQ(admob->bannerHides, 1);
    EXPECT_EQ(ads().adView, nullptr);
}

TEST_F(AdManagerTest, AClosedBannerIsShownAgainAndTheEventsAreHeardOnce) {
    Open("Game");
    ads().ShowBannerAd();
    ads().ShowBannerAd();
    admob->BannerLoaded();
    EXPECT_EQ(LogCount("Banner Ad Loaded"), 1);
    EXPECT_TRUE(ads().isAdmobBannerLoaded);
    admob->BannerClosed();
    EXPECT_TRUE(Logged("Banner Ad Closed"));
    // Two calls plus one repeat after the close make 3. Had the second call subscribed the
    // handlers again, the close would have been answered twice, giving 4, and the loaded line
    // would appear twice.
    EXPECT_EQ(admob->bannerShows.size(), 3u);
    const auto& shown = admob->bannerShows.back();
    EXPECT_EQ(shown.placement, Id(Network::AdMob, AdFormat::Banner));
    ads().DestroyBanner();
    EXPECT_EQ(admob->bannerDestroys, 1);
}

TEST_F(AdManagerTest, RatingAndOtherAppsOpenTheStorePages) {
    Open("MainMenu");
    const engine::ServiceSettings& settings = engine::ServiceSettings::Current();
    ads().RateUs();
    EXPECT_EQ(UserPrefs::RateUs(), 1);
    ads().OtherApps();
    ASSERT_EQ(links->opened.size(), 2u);
    EXPECT_EQ(links->opened[0], settings.storeDetailsLink + settings.packageId);
    // The search text is already escaped, with %20 for the space.
    EXPECT_EQ(links->opened[1], settings.storeSearchLink + "Tonk%20developers");
}

TEST_F(AdManagerTest, CreationGivesConsentAndStartsTheClients) {
    Open("MainMenu");
    EXPECT_TRUE(engine::Ads::consent());
    EXPECT_TRUE(engine::Ads::isInitialized());
    EXPECT_EQ(admob->initializeCalls, 1);
    EXPECT_EQ(fb->initializeCalls, 1);
    Open("Game");
    // The second scene makes a new controller, but the count stays at 1: the clients are started
    // once and not per scene.
    EXPECT_EQ(admob->initializeCalls, 1);
    // One check at a time, however often the flag is read.
    int before = checks;
    // Takes away the fixture's instant answer, so the check started by the first read is still
    // open when the second read comes.
    engine::WebClient::SetInterceptor({});
    AdManager::isInternetAvailabel();
    AdManager::isInternetAvailabel();
    EXPECT_TRUE(ads().checking());
    EXPECT_LE(checks, before + 1);
}

}  // namespace
