// The theme shop in a headless menu: choosing and buying looks, the purchase popup, the stored
// bought lists (also damaged ones), and when a choice shows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/SceneManager.h"
#include "engine/services/Toast.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/looks/ChosenLooks.h"
#include "game/scenes/GameScene.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/UserPrefs.h"
#include "game/table/CardModel.h"
#include "tests/game/scenes/ShopFixture.h"
#include "tests/support/TestSeat.h"

namespace shoptest {
namespace {

using engine::PlayerPrefs;
using Kind = Enums::ThemeItem;
using Ids = std::vector<int>;

class ShopTest : public ShopFixture {};

TEST_F(ShopTest, FreshShopPricesEveryBuyableEntryAndMarksTheFirstLooks) {
    CoinBalance::Set(5000);
    LoadMenu();
    OpenShop();
    for (Kind kind : {Kind::CardFace, Kind::CardBack, Kind::Background, Kind::Table}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Ids buyable;
        for (const Themes& entry : *shop().ListOf(kind))
            if (entry.isBuyable)
                buyable.push_back(entry.id);
        EXPECT_EQ(Priced(kind), buyable);
        EXPECT_EQ(Marked(kind), Ids{0});
    }
    // Every look the art draws is on sale or free.
    EXPECT_EQ(Items(Kind::CardFace).size(), 7u);
    EXPECT_EQ(Items(Kind::CardBack).size(), 6u);
    EXPECT_EQ(Items(Kind::Background).size(), 4u);
    EXPECT_EQ(Items(Kind::Table).size(), 4u);
    EXPECT_EQ(shop().coinsText->text, "$ 5 K");
}

TEST_F(ShopTest, BuyingBackThreeForTwoThousandOutOfFiveThousand) {
    CoinBalance::Set(5000);
    LoadMenu();
    shop().CardBack[3].price = 2000;
    OpenShop();
    Tap(Kind::CardBack, 3);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(BuyItemManager::id, 3);
    EXPECT_EQ(BuyItemManager::cost, 2000);
    EXPECT_EQ(BuyItemManager::themeItem, Kind::CardBack);
    EXPECT_EQ(popup().priceText->text, "2000");
    PressBuy();

    EXPECT_EQ(CoinBalance::Coins(), 3000);
    EXPECT_EQ(PlayerPrefs::GetString("CardBack"), "3,");
    EXPECT_EQ(UserPrefs::CardBack(), 3);
    EXPECT_EQ(ChosenLooks::cardBack, 3);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Marked(Kind::CardBack), Ids{3});
    EXPECT_FALSE(Item(Kind::CardBack, 3).PriceTag->activeSelf());
    EXPECT_EQ(shop().coinsText->text, "$ 3 K");

    // Bought now: a tap chooses it again without a charge, and so does a stale second buy.
    Tap(Kind::CardBack, 0);
    Tap(Kind::CardBack, 3);
    EXPECT_FALSE(PopupShown());
    popup().BuyItem();
    EXPECT_EQ(CoinBalance::Coins(), 3000);
    EXPECT_EQ(PlayerPrefs::GetString("CardBack"), "3,");
    EXPECT_EQ(UserPrefs::CardBack(), 3);
}

TEST_F(ShopTest, ThePopupOffersThePurchaseFromExactlyThePrice) {
    LoadMenu();
    const int price = shop().Tables[2].price;
    for (int coins : {price, price + 1, price - 1, 0}) {
        SCOPED_TRACE(coins);
        CoinBalance::Set(coins);
        OpenShop();
        Tap(Kind::Table, 2);
        const bool affordable = coins >= price;
        EXPECT_EQ(Shown(popup().PurchaseItem), affordable);
        EXPECT_EQ(Shown(popup().WatchVideo), !affordable);
        popup().BuyItem();  // a buy without the coins does nothing
        if (!affordable) {
            EXPECT_EQ(CoinBalance::Coins(), coins);
            EXPECT_EQ(PlayerPrefs::GetString("Table"), "");
            EXPECT_TRUE(PopupShown());
            EXPECT_TRUE(popup().WatchVideo->GetComponent<engine::Button>()->Press());
            EXPECT_FALSE(PopupShown());
        }
        PlayerPrefs::DeleteKey("Table");
    }
}

TEST_F(ShopTest, TheOfferFollowsTheBalanceWhileThePopupIsUp) {
    CoinBalance::Set(100);
    LoadMenu();
    OpenShop();
    Tap(Kind::Background, 1);
    EXPECT_TRUE(Shown(popup().WatchVideo));
    // The watch-video button hands over to whoever shows videos; a reward that covers the price
    // turns the offer into the purchase.
    int started = 0;
    popup().showRewardedVideo = [&] { ++started; };
    popup().WatchVideoAd();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(PopupShown());
    Tap(Kind::Background, 1);
    CoinBalance::Add(shop().Background[1].price);
    EXPECT_TRUE(Shown(popup().PurchaseItem));
    EXPECT_FALSE(Shown(popup().WatchVideo));
}

TEST_F(ShopTest, WithoutAVideoTheWatchButtonSaysSo) {
    LoadMenu();
    OpenShop();
    Tap(Kind::CardFace, 6);
    popup().WatchVideoAd();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(engine::Toast::current(), "No Video Available...");
}

// What the stored bought list of a kind holds, as the shop reads it.
TEST_F(ShopTest, StoredBoughtListsKeepTheirGoodIds) {
    struct Case {
        const char* stored;
        Ids bought;  // of ids 0..13
        bool logged;
    } cases[] = {
        {"", {}, false},
        {"1,12,", {1, 12}, false},
        {"2,5,", {2, 5}, false},
        {"1,2", {1, 2}, true},  // no final comma: the last id still counts
        {"abc,", {}, true},
        {"abc,4,", {4}, true},
        {"-1,", {}, true},
        {"99999999999,", {}, true},
        {"3,99999999999,5,", {3, 5}, true},
        {"1,,3,", {1, 3}, true},
        {" 3,", {}, true},
        {"0x3,", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        logLines.clear();
        PlayerPrefs::SetString("CardFace", c.stored);
        Ids bought;
        for (int id = 0; id < 14; ++id)
            if (ThemeItem::IsBought(id, Kind::CardFace))
                bought.push_back(id);
        EXPECT_EQ(bought, c.bought);
        EXPECT_EQ(LogCount("Bought list CardFace"), c.logged ? 1 : 0);
        EXPECT_FALSE(ThemeItem::IsBought(-1, Kind::CardFace));
    }
    // The lists are kept apart, and a kind outside 1..4 has none.
    PlayerPrefs::SetString("CardBack", "4,");
    EXPECT_TRUE(ThemeItem::IsBought(4, Kind::CardBack));
    EXPECT_FALSE(ThemeItem::IsBought(4, Kind::Table));
    EXPECT_FALSE(ThemeItem::IsBought(4, static_cast<Kind>(0)));
    EXPECT_FALSE(ThemeItem::IsBought(4, static_cast<Kind>(5)));
}

// Appending to "1,2" must not make "1,23,": that would pay for 3 without owning it and lose 2.
TEST_F(ShopTest, BuyingPutsBackAMissingFinalCommaFirst) {
    CoinBalance::Set(50000);
    PlayerPrefs::SetString("CardFace", "2,3");
    LoadMenu();
    OpenShop();
    EXPECT_EQ(Priced(Kind::CardFace), (Ids{4, 5, 6}));
    Tap(Kind::CardFace, 4);
    PressBuy();
    EXPECT_EQ(PlayerPrefs::GetString("CardFace"), "2,3,4,");
    EXPECT_EQ(Priced(Kind::CardFace), (Ids{5, 6}));
    EXPECT_EQ(CoinBalance::Coins(), 50000 - shop().CardFaces[4].price);
    EXPECT_EQ(LogCount("lacked its final comma"), 1);
}

TEST_F(ShopTest, JunkInABoughtListCostsOnlyTheJunk) {
    for (const char* stored : {"abc,", "-1,", "99999999999,", "1", "abc,1,-1,99999999999,"}) {
        SCOPED_TRACE(stored);
        CoinBalance::Set(10000);
        PlayerPrefs::SetString("CardBack", stored);
        LoadMenu();
        OpenShop();
        const bool ownsOne = std::string(stored).find("1,") == 0 || std::string(stored) == "1" ||
                             std::string(stored).find(",1,") != std::string::npos;
        EXPECT_EQ(Priced(Kind::CardBack), ownsOne ? (Ids{2, 3, 4, 5}) : (Ids{1, 2, 3, 4, 5}));
        EXPECT_GE(LogCount("Bought list CardBack"), 1);
        // Choosing a good id is free; buying another keeps the good ids.
        if (ownsOne) {
            Tap(Kind::CardBack, 1);
            EXPECT_FALSE(PopupShown());
            EXPECT_EQ(UserPrefs::CardBack(), 1);
        }
        Tap(Kind::CardBack, 2);
        PressBuy();
        EXPECT_EQ(CoinBalance::Coins(), 10000 - shop().CardBack[2].price);
        EXPECT_TRUE(ThemeItem::IsBought(2, Kind::CardBack));
        EXPECT_EQ(ThemeItem::IsBought(1, Kind::CardBack), ownsOne);
        EXPECT_EQ(UserPrefs::CardBack(), 2);
        PlayerPrefs::DeleteKey("CardBack");
        UserPrefs::CardBack(0);
    }
}

TEST_F(ShopTest, AStoredChoiceBeyondItsListStopsOnlyTheMarking) {
    CoinBalance::Set(10000);
    UserPrefs::CardFace(9);
    LoadMenu();
    OpenShop();
    EXPECT_TRUE(Logged("Exception UpdateUI: card face 9 is beyond its list of 7"));
    EXPECT_EQ(Marked(Kind::CardFace), Ids{});
    // The lists stay usable: a free face is chosen, and the marks come back.
    Tap(Kind::CardFace, 1);
    EXPECT_EQ(UserPrefs::CardFace(), 1);
    EXPECT_EQ(Marked(Kind::CardFace), Ids{1});
    EXPECT_EQ(Marked(Kind::Table), Ids{0});

    UserPrefs::Tabel(-3);
    shop().UpdateUI();
    EXPECT_TRUE(Logged("Exception UpdateUI: table -3 is beyond its list of 4"));
    // Nothing offers or sells what is not in a list.
    shop().BuyItem(7, Kind::CardFace);
    shop().BuyItem(-1, Kind::Background);
    EXPECT_FALSE(PopupShown());
    shop().Choose(Kind::CardBack, 6);
    EXPECT_EQ(UserPrefs::CardBack(), 0);
    EXPECT_EQ(CoinBalance::Coins(), 10000);
}

// A kind outside 1..4 is offered at the cost that no balance in the tests reaches, and never sold.
TEST_F(ShopTest, AKindOutsideTheListsIsNeverSold) {
    CoinBalance::Set(200000);
    LoadMenu();
    OpenShop();
    shop().BuyItem(1, static_cast<Kind>(7));
    EXPECT_EQ(BuyItemManager::cost, BuyItemManager::kNoSuchCost);
    ASSERT_TRUE(PopupShown());
    popup().BuyItem();
    EXPECT_EQ(CoinBalance::Coins(), 200000);
    EXPECT_FALSE(ThemeItem::IsBought(1, static_cast<Kind>(7)));
}

TEST_F(ShopTest, ABackgroundShowsAtOnceAndAFaceOnTheNextTable) {
    CoinBalance::Set(100000);
    LoadMenu();
    OpenShop();
    Tap(Kind::Background, 2);
    PressBuy();
    // At once, in the menu that is up.
    EXPECT_EQ(background->sprite.index, 2);
    EXPECT_EQ(UserPrefs::Background(), 2);
    EXPECT_EQ(ChosenLooks::background, 2);

    Tap(Kind::CardFace, 4);
    PressBuy();
    Tap(Kind::CardBack, 5);
    PressBuy();
    Tap(Kind::Table, 3);
    PressBuy();
    EXPECT_EQ(UserPrefs::CardFace(), 4);
    EXPECT_EQ(UserPrefs::CardBack(), 5);
    EXPECT_EQ(UserPrefs::Tabel(), 3);
    EXPECT_EQ(background->sprite.index, 2);  // the other choices leave the background alone

    engine::SceneManager::Register(GameScene::kName, [] {
        GameScene::Build(testsupport::BuildTestUserSeat, testsupport::BuildTestBotSeat);
    });
    engine::SceneManager::LoadScene(GameScene::kName);
    Step(2);
    ASSERT_TRUE(CardModel::instance);
    EXPECT_EQ(CardModel::instance->getCardFace(1, 1).kind, "card_face_4");
    EXPECT_EQ(CardModel::instance->getCardBack().kind, "card_back");
    EXPECT_EQ(CardModel::instance->getCardBack().index, 5);
    bool tableShown = false, backgroundShown = false;
    for (engine::Image* image : engine::FindObjectsOfType<engine::Image>()) {
        tableShown |=
            image->gameObject()->name == "Table" && image->sprite.kind == "table" && image->sprite.index == 3;
        backgroundShown |= image->gameObject()->name == "Background" && image->sprite.kind == "background" &&
                           image->sprite.index == 2;
    }
    EXPECT_TRUE(tableShown);
    EXPECT_TRUE(backgroundShown);
}

// Runs one SQL text on the store's file through a connection of its own.
void OnTheStoreFile(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(engine::DataFolder::File("settings.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A purchase whose bought list the store refuses (as a full disk would) takes no coins either.
TEST_F(ShopTest, ARefusedPurchaseTakesNothing) {
    CoinBalance::Set(5000);
    LoadMenu();
    OpenShop();
    int shown = -1;
    auto display = CoinBalance::OnChanged.Subscribe([&](int coins) { shown = coins; });
    OnTheStoreFile(
        "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'CardBack' BEGIN SELECT RAISE(ABORT, "
        "'refused'); END");
    Tap(Kind::CardBack, 1);
    PressBuy();
    EXPECT_EQ(CoinBalance::Coins(), 5000);
    EXPECT_EQ(shown, 5000);
    EXPECT_EQ(shop().coinsText->text, "$ 5 K");
    EXPECT_EQ(PlayerPrefs::GetString("CardBack"), "");
    EXPECT_EQ(UserPrefs::CardBack(), 0);
    EXPECT_EQ(engine::Toast::current(), "The purchase could not be saved. No coins were taken.");
    EXPECT_TRUE(PopupShown());
    OnTheStoreFile("DROP TRIGGER refuse");
    PressBuy();
    EXPECT_EQ(CoinBalance::Coins(), 5000 - shop().CardBack[1].price);
    EXPECT_EQ(PlayerPrefs::GetString("CardBack"), "1,");
}

}  // namespace
}  // namespace shoptest
