// The theme shop killed at many points of its purchases: a child process buys every look for sale
// in a headless menu and is killed with SIGKILL; the store it leaves never holds a payment without
// its bought id, nor a bought id without its payment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <numeric>

#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsStore.h"
#include "game/looks/BoughtItems.h"
#include "game/looks/ThemeCatalog.h"
#include "game/settings/CoinBalance.h"
#include "tests/game/scenes/ShopFixture.h"

namespace shoptest {
namespace {

using Kind = Enums::ThemeItem;

constexpr int kStartCoins = 100000;
constexpr Kind kKinds[] = {Kind::CardFace, Kind::CardBack, Kind::Background, Kind::Table};

struct Purchase {
    Kind kind;
    int id;
    int price;
};

// Every look for sale, in the order the child buys them.
std::vector<Purchase> ForSale() {
    std::vector<Purchase> all;
    for (Kind kind : kKinds)
        for (const Themes& entry : *ThemeCatalog::Default().ListOf(kind))
            if (entry.isBuyable)
                all.push_back({kind, entry.id, entry.price});
    return all;
}

class ShopKillTest : public ShopFixture {
  protected:
    // How the child is stopped: by itself at a chosen point (inside the k-th purchase's
    // transaction, just after its payment, or just after the purchase), or by the parent as soon
    // as it has heard of that point, while the child runs on.
    enum class Stop { InsidePurchase, AfterPurchase, ByParent };

    // Runs the child to its end; returns its status from waitpid.
    int RunChild(Stop stop, int purchase) {
        engine::SettingsStore::Close();  // a connection must not cross a fork
        int progress[2];
        if (::pipe(progress) != 0)
            return -1;
        pid_t child = ::fork();
        if (child == 0) {
            ::close(progress[0]);
            ::_exit(Child(stop, purchase, progress[1]));
        }
        ::close(progress[1]);
        if (stop == Stop::ByParent) {
            // Each point of the child is one byte: two per purchase (its payment, its end).
            char bytes[64];
            int heard = 0;
            while (heard < 2 * purchase + 1) {
                ssize_t n =
                    ::read(progress[0], bytes, std::min<size_t>(sizeof bytes, 2 * purchase + 1 - heard));
                if (n <= 0)
                    break;
                heard += static_cast<int>(n);
            }
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(progress[0]);
        std::string error;
        EXPECT_TRUE(engine::SettingsStore::Open(engine::DataFolder::File("settings.db"), &error)) << error;
        return status;
    }

    // The child: the menu with the shop, every look for sale bought in turn through the popup.
    int Child(Stop stop, int target, int progress) {
        if (!engine::SettingsStore::Open(engine::DataFolder::File("settings.db"), nullptr))
            return 3;
        int payments = 0;
        auto told = CoinBalance::OnChanged.Subscribe([&](int) {
            (void)!::write(progress, "p", 1);
            // Inside the purchase's transaction: the payment is written, the bought id not yet.
            if (stop == Stop::InsidePurchase && payments == target)
                ::raise(SIGKILL);
            ++payments;
        });
        LoadMenu();
        OpenShop();
        std::vector<Purchase> all = ForSale();
        for (size_t i = 0; i < all.size(); ++i) {
            Tap(all[i].kind, all[i].id);
            PressBuy();
            (void)!::write(progress, "b", 1);
            if (stop == Stop::AfterPurchase && static_cast<int>(i) == target)
                ::raise(SIGKILL);
        }
        if (stop == Stop::ByParent)
            for (;;)
                ::pause();
        return 0;
    }

    // The first `count` purchases, and nothing else, are in the store, with their payments.
    void ExpectBought(const std::vector<Purchase>& all, size_t count) {
        int paid = 0;
        for (Kind kind : kKinds) {
            std::vector<int> expected;
            for (size_t i = 0; i < count; ++i)
                if (all[i].kind == kind)
                    expected.push_back(all[i].id);
            std::vector<std::string> problems;
            EXPECT_EQ(BoughtItems::Parse(engine::PlayerPrefs::GetString(BoughtItems::Key(kind)), &problems),
                      expected)
                << BoughtItems::Key(kind);
            EXPECT_TRUE(problems.empty());
        }
        for (size_t i = 0; i < count; ++i)
            paid += all[i].price;
        EXPECT_EQ(CoinBalance::Coins(), kStartCoins - paid);
    }

    // How many purchases the store holds whole: the length of the bought lists.
    size_t StoredPurchases() {
        size_t n = 0;
        for (Kind kind : kKinds)
            n += BoughtItems::Parse(engine::PlayerPrefs::GetString(BoughtItems::Key(kind))).size();
        return n;
    }

    void Reset() {
        for (Kind kind : kKinds)
            engine::PlayerPrefs::DeleteKey(BoughtItems::Key(kind));
        CoinBalance::Set(kStartCoins);
    }
};

TEST_F(ShopKillTest, AKilledPurchaseIsWholeOrAbsent) {
    const std::vector<Purchase> all = ForSale();
    ASSERT_GE(all.size(), 10u);
    for (int k = 0; k < static_cast<int>(all.size()); ++k) {
        for (Stop stop : {Stop::InsidePurchase, Stop::AfterPurchase, Stop::ByParent}) {
            SCOPED_TRACE("purchase " + std::to_string(k) + ", stop " +
                         std::to_string(static_cast<int>(stop)));
            Reset();
            int status = RunChild(stop, k);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
            switch (stop) {
                case Stop::InsidePurchase:
                    ExpectBought(all, static_cast<size_t>(k));
                    break;
                case Stop::AfterPurchase:
                    ExpectBought(all, static_cast<size_t>(k) + 1);
                    break;
                case Stop::ByParent: {
                    // Wherever the kill landed after purchase k was paid for: k or more purchases,
                    // each whole.
                    const size_t stored = StoredPurchases();
                    EXPECT_GE(stored, static_cast<size_t>(k));
                    ExpectBought(all, std::min(stored, all.size()));
                    break;
                }
            }
        }
    }
}

}  // namespace
}  // namespace shoptest
