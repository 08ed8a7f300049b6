// The ads as the scenes wire them: the table's banner and its retries, the score board's and the
// chest's interstitials, the in-game menu and the scene flow hiding and removing the banner, the
// rating popup's online check, and the videos behind the menu's free-coins button, the wheel's
// watch-video control and the shop's.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/net/WebClient.h"
#include "engine/services/Ads.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Toast.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "game/looks/BuyItemManager.h"
#include "game/outreach/AdManager.h"
#include "game/outreach/HouseAdCatalog.h"
#include "game/rewards/FortuneWheelManager.h"
#include "game/rewards/MagicChest.h"
#include "game/shell/GameSettings.h"
#include "game/table/BoardManager.h"
#include "game/table/ScoreBoard.h"
#include "tests/game/shell/MenuFixture.h"
#include "tests/support/FakeAdNetwork.h"

using engine::AdFormat;
using Network = AdManager::Network;

namespace {

// Runs the menu and the table against two fake ad networks and checks what reaches them. SetUp
// installs the fakes, answers the connectivity check from the online flag, and counts score boards
// through a subscription. A test marks a placement ready with SetReady, plays or presses its way
// to the point in question, then reads the fake's counters or ends the ad with Reward and Close.
// Those counters keep growing across scenes, so a step is judged by the difference from a count
// taken just before it.
class AdWiringTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        admob = Install(Network::AdMob, "AdMob");
        fb = Install(Network::AudienceNetwork, "Audience Network");
        // Returning true means the request was answered here; a request for another address
        // returns false and is left alone.
        engine::WebClient::SetInterceptor(
            [this](const engine::WebRequest& request, engine::Completer<engine::WebResponse>& completer) {
                if (request.url != engine::ServiceSettings::Current().connectivityCheck)
                    return false;
                online ? completer.Complete({200, "online"}) : completer.Fail("Could not resolve host");
                return true;
            });
        roundOver = BoardManager::onShowScoreBoard.Subscribe([this] { ++scoreBoards; });
    }
    static engine::FakeAdNetwork* Install(Network network, const char* name) {
        // The unique_ptr passes to engine::Ads, so admob and fb are plain pointers that must not
        // be deleted here.
        return &static_cast<engine::FakeAdNetwork&>(
            engine::Ads::Install(network, std::make_unique<engine::FakeAdNetwork>(name)));
    }
    static std::string Id(Network network, AdFormat format) {
        return AdManager::PlacementId(network, format);
    }
    void PlayTable() {
        Open(MainMenuScene::kName);
        MenuBehavior::instance->OnClick(2);
        // round is static and can be read without a table, so the test on instance ties it to a
        // live one.
        ASSERT_TRUE(StepUntil([] { return BoardManager::instance && BoardManager::round > 0; }, 15 * 20));
    }
    bool StepUntilRoundOver() {
        // scoreBoards is not set back within a test, so this waits for the first round end only; a
        // second call would return at once.
        return StepUntil([this] { return scoreBoards > 0; }, 15 * 600);
    }
    GameSettings& gameMenu() { return *Find("GameMenu")->GetComponent<GameSettings>(); }

    engine::FakeAdNetwork* admob = nullptr;
    engine::FakeAdNetwork* fb = nullptr;
    // Read when a check is made, not before: changing it affects later checks, and the game learns
    // of it only by asking again.
    bool online = true;
    int scoreBoards = 0;
    engine::Event<>::Subscription roundOver;
};

TEST_F(AdWiringTest, TheTableAsksForItsBannerEverySecondUntilOneHasLoaded) {
    PlayTable();
    size_t asked = admob->bannerShows.size();
    EXPECT_GE(asked, 1u);
    // At one request a second, 3 s should bring three more; the bounds of 2 and 4 allow for where
    // in the second the wait begins.
    StepSeconds(3);
    EXPECT_GE(admob->bannerShows.size(), asked + 2);
    EXPECT_LE(admob->bannerShows.size(), asked + 4);
    admob->BannerLoaded();
    size_t loaded = admob->bannerShows.size();
    StepSeconds(3);
    // One late request is tolerated after the load. Retries still running would add about three in
    // these 3 s and break the bound.
    EXPECT_LE(admob->bannerShows.size(), loaded + 1);
}

TEST_F(AdWiringTest, TheBannerRetriesGiveUpAfterFiftyAttempts) {
    PlayTable();
    // No banner is ever reported loaded, so the retries run to their limit. At one a second, 70 s
    // outlasts fifty attempts, and the exact count shows that they stopped there.
    StepSeconds(70);
    EXPECT_EQ(admob->bannerShows.size(), static_cast<size_t>(BoardManager::kBannerAttempts));
}

TEST_F(AdWiringTest, TheRoundEndHidesTheBannerAndTheScoreBoardAsksForAnInterstitial) {
    PlayTable();
    // Must be ready before the round ends, since the score board asks then. Only AdMob gets one,
    // which is why the log line must name AdMob.
    admob->SetReady(AdFormat::Interstitial, Id(Network::AdMob, AdFormat::Interstitial));
    int hides = admob->bannerHides;
    ASSERT_TRUE(StepUntilRoundOver());
    EXPECT_GT(admob->bannerHides, hides);
    ASSERT_FALSE(admob->shows.empty());
    EXPECT_EQ(admob->shows.back().format, AdFormat::Interstitial);
    EXPECT_TRUE(Logged("Showing Ad From AdMob"));
    // The next round is a new table: the old one's banner goes with it.
    int destroys = admob->bannerDestroys;
    admob->Close();
    engine::SceneManager::LoadScene(GameScene::kName);
    Step(2);
    EXPECT_GT(admob->bannerDestroys, destroys);
}

TEST_F(AdWiringTest, TheInGameMenuHidesTheBannerWhileItCoversTheTable) {
    PlayTable();
    admob->BannerLoaded();
    const int hides = admob->bannerHides;
    ASSERT_TRUE(Press("GameMenu/MenuButton"));
    // Exact counts from here on: a press that hid or showed the banner twice would fail too.
    EXPECT_EQ(admob->bannerHides, hides + 1);
    size_t shows = admob->bannerShows.size();
    // The same button closes the menu again, and that asks for the banner once more.
    ASSERT_TRUE(Press("GameMenu/MenuButton"));
    EXPECT_EQ(admob->bannerShows.size(), shows + 1);

    // The quit question hides it too; No brings it back; Yes removes it, and so does the menu.
    ASSERT_TRUE(Press("GameMenu/SlideMenu/Quit"));
    // Two hides since the start: one for the menu, one for the quit question.
    EXPECT_EQ(admob->bannerHides, hides + 2);
    ASSERT_TRUE(Press("GameMenu/Exit/Panel/No"));
    EXPECT_EQ(admob->bannerShows.size(), shows + 2);
    ASSERT_TRUE(Press("GameMenu/SlideMenu/Quit"));
    int destroys = admob->bannerDestroys;
    ASSERT_TRUE(Press("GameMenu/Exit/Panel/Yes"));
    // Checked before the wait below, so this removal belongs to Yes itself and not to the menu
    // that loads afterwards.
    EXPECT_EQ(admob->bannerDestroys, destroys + 1);
    StepSeconds(1.7);
    ASSERT_EQ(scene(), MainMenuScene::kName);
    // Entering the menu hides and removes the banner once more, whatever was left.
    EXPECT_GE(admob->bannerDestroys, destroys + 2);
    EXPECT_FALSE(admob->bannerShown());
}

TEST_F(AdWiringTest, OfflineTheRatingPopupNeverOpensAndTheFreeCoinsAreNotOffered) {
    // Set before the menu opens, so its first check already finds no connection.
    online = false;
    // The same count as in the online test below, where the popup does open after one round; here
    // the missing connection is what keeps it shut.
    UserPrefs::GamesPlayed(6);
    Open(MainMenuScene::kName);
    Step(2);
    EXPECT_FALSE(Shown("BottomBar/FreeCoins"));
    MenuBehavior::instance->OnClick(2);
    ASSERT_TRUE(StepUntil([] { return BoardManager::instance && BoardManager::round > 0; }, 15 * 20));
    ASSERT_TRUE(StepUntilRoundOver());
    // Shows that the round was counted, 6 to 7, so the popup stayed away although its game count
    // was reached.
    EXPECT_EQ(UserPrefs::GamesPlayed(), 7);
    EXPECT_FALSE(Shown("RateUsPopup"));
    EXPECT_TRUE(admob->bannerShows.empty());
}

TEST_F(AdWiringTest, OnlineTheRatingPopupRatesThroughTheStorePage) {
    UserPrefs::GamesPlayed(6);
    PlayTable();
    ASSERT_TRUE(StepUntilRoundOver());
    ASSERT_TRUE(Shown("RateUsPopup"));
    ASSERT_TRUE(Press("RateUsPopup/Panel/RateButton"));
    EXPECT_EQ(UserPrefs::RateUs(), 1);
    EXPECT_FALSE(Shown("RateUsPopup"));
}

TEST_F(AdWiringTest, TheFreeCoinsButtonPlaysAVideoForCoins) {
    Open(MainMenuScene::kName);
    ASSERT_TRUE(Shown("BottomBar/FreeCoins"));
    admob->SetReady(AdFormat::Rewarded, Id(Network::AdMob, AdFormat::Rewarded));
    ASSERT_TRUE(Press("BottomBar/FreeCoins"));
    ASSERT_TRUE(admob->isShowing());
    admob->Reward();
    admob->Close();
    // The starting 10000 coins plus 500 for the video.
    EXPECT_EQ(CoinBalance::Coins(), 10500);
    // A check that finds the connection gone takes the button away.
    online = false;
    // Changing the flag alone tells the game nothing; this call makes the new check, and the frame
    // after it lets the button follow.
    AdManager::isInternetAvailabel();
    Step();
    EXPECT_FALSE(Shown("BottomBar/FreeCoins"));
}

TEST_F(AdWiringTest, TheWheelsVideoBanksASpinAndShowsTheSpinControlAfterTheClose) {
    Open(MainMenuScene::kName);
    FortuneWheelManager& wheel = *FortuneWheelManager::instance;
    // With no spin banked, the wheel offers the video in place of the spin control.
    ASSERT_TRUE(wheel.watchVideo->activeSelf());
    admob->SetReady(AdFormat::Rewarded, Id(Network::AdMob, AdFormat::Rewarded));
    // The wheel opened as its menu button opens it, then its watch-video control pressed.
    wheel.ShowWheel(true);
    wheel.OnClickSpinner();
    auto* video = wheel.watchVideo->GetComponent<engine::Button>();
    ASSERT_TRUE(video && video->Press());
    ASSERT_TRUE(admob->isShowing());
    admob->Reward();
    // The spin is stored at the reward, while the ad is still open; the controls change only at
    // the close. A game that ends in between has the spin in its store already.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FortuneWheelManager::Isspinavailable), 1);
    EXPECT_FALSE(wheel.spinnButton->activeSelf());
    admob->Close();
    EXPECT_TRUE(FortuneWheelManager::isSpinAvailable);
    EXPECT_TRUE(wheel.spinnButton->activeSelf());
    EXPECT_FALSE(wheel.watchVideo->activeSelf());
    EXPECT_EQ(engine::Toast::history().back(), "You've Got 1 free Spin");
}

TEST_F(AdWiringTest, TheShopsVideoPaysCoinsAndTheChestsCollectionShowsAnInterstitial) {
    Open(MainMenuScene::kName);
    // Only Audience Network has a video ready, so it is the one that must play, unlike in the
    // tests above.
    fb->SetReady(AdFormat::Rewarded, Id(Network::AudienceNetwork, AdFormat::Rewarded));
    auto popups = engine::FindObjectsOfType<BuyItemManager>(true);
    ASSERT_EQ(popups.size(), 1u);
    popups[0]->WatchVideoAd();
    ASSERT_TRUE(fb->isShowing());
    fb->Reward();
    fb->Close();
    // 10000 to start with and 500 for the video, the same pay as the menu's free-coins button.
    EXPECT_EQ(CoinBalance::Coins(), 10500);

    // The chest: full, collected, and 2 s later its window closes with an interstitial.
    fb->SetReady(AdFormat::Interstitial, Id(Network::AudienceNetwork, AdFormat::Interstitial));
    MagicChest& chest = *MagicChest::instance;
    ASSERT_TRUE(StepUntil([&] { return chest.canCollect; }, 15 * 90));
    chest.OnCollectTreaure();
    // 1.9 s is just short of the 2 s delay and the next 0.2 s passes it, at 2.1 s. The
    // interstitial was ready before the collection, so its absence at the first check is due to
    // the delay.
    StepSeconds(1.9);
    EXPECT_FALSE(fb->isShowing());
    StepSeconds(0.2);
    EXPECT_TRUE(fb->isShowing());
    EXPECT_TRUE(Logged("Showing Ad From FB"));
}

}  // namespace

TEST_F(AdWiringTest, AHouseAdsOwnButtonOpensWhatItNames) {
    Open(MainMenuScene::kName);
    const std::vector<engine::HouseAd> ads = HouseAdCatalog::Ads();
    // The catalog's order: decks, wheel, chest, backs, rules.
    const char* opened[] = {"ShopPanel", "WheelPanel", "ChestWindow", "ShopPanel", "HowToPlay"};
    // Stops the test before opened[i] could be read past its end; a new catalog entry needs its
    // panel named above.
    ASSERT_EQ(ads.size(), std::size(opened));
    for (size_t i = 0; i < ads.size(); ++i) {
        ASSERT_TRUE(ads[i].open) << ads[i].action;
        ads[i].open();
        Step(2);
        EXPECT_TRUE(Shown(opened[i])) << ads[i].action;
        // Closing the panel matters to later entries: ShopPanel stands at 0 and 3, and one left
        // open by the first would let the fourth pass without opening anything.
        engine::EventSystem::BackKey();
        Step();
        EXPECT_FALSE(Shown(opened[i])) << ads[i].action;
    }
    // At the table the rules open over it; the shop waits until the round is over, then the
    // menu opens it.
    PlayTable();
    // Index 4 is the rules entry, the same callback that opened HowToPlay on the menu; here it
    // must find the table's own copy under GameMenu.
    ads[4].open();
    Step();
    EXPECT_TRUE(Shown("GameMenu/HowToPlay"));
    engine::EventSystem::BackKey();
    ads[0].open();
    StepSeconds(1);
    // Asked for in mid-round, the shop must not pull the player away from the table.
    EXPECT_EQ(scene(), GameScene::kName);
    ASSERT_TRUE(StepUntilRoundOver());
    // The shop is asked for again only once the score board has settled; from then on the request
    // may leave the table.
    ASSERT_TRUE(StepUntil([] { return ScoreBoard::instance && ScoreBoard::instance->settled(); }));
    ads[0].open();
    ASSERT_TRUE(StepUntil([this] { return scene() == MainMenuScene::kName && Shown("ShopPanel"); }, 15 * 10));
}
