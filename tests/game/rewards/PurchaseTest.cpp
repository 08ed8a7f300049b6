// The purchasing hook: results of the platform's purchases reach the log and grant nothing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/services/DesktopPurchasing.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "game/rewards/IAPManager.h"
#include "game/settings/CoinBalance.h"
#include "tests/support/FakePurchasing.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Purchasing;

// Drives an IAPManager through a fake purchasing facility and judges it by its log lines and the
// stored values. SetUp installs a new fake for each test, and Make then adds the manager to a
// fresh object. Tests send results through the facility pointer, so anything the manager should
// see at its start has to be set before Make.
class PurchaseTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        facility = engine::FakePurchasing::InstallNew();
    }
    IAPManager* Make() {
        auto* manager = engine::GameObject::Create("IAP")->AddComponent<IAPManager>();
        // Runs a frame so the new component has started before the test uses it.
        Step();
        return manager;
    }
    engine::FakePurchasing* facility = nullptr;
};

TEST_F(PurchaseTest, ACompletedPurchaseGrantsNothingAndIsLogged) {
    CoinBalance::Set(2500);
    engine::PlayerPrefs::SetString("CardBack", "0,");
    Make();
    int changes = 0;
    // Subscribed after the balance is set, so only a change caused by the two results is counted,
    // even one that leaves the total at 2500.
    auto sub = CoinBalance::OnChanged.Subscribe([&](int) { ++changes; });
    facility->Complete({"coins_10000", "10,000 Coins"});
    facility->Fail({"coins_50000", "50,000 Coins"});
    EXPECT_TRUE(Logged("Another_Sample_Product was purchased. The user should be granted it now."));
    EXPECT_TRUE(Logged("The purchase of product 50,000 Coins has failed."));
    EXPECT_EQ(CoinBalance::Coins(), 2500);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString("CardBack"), "0,");
}

TEST_F(PurchaseTest, TheHandlersListenOnlyWhileEnabled) {
    IAPManager* manager = Make();
    manager->SetEnabled(false);
    facility->Complete({"a", "A"});
    EXPECT_EQ(LogCount("was purchased"), 0);
    manager->SetEnabled(true);
    facility->Complete({"a", "A"});
    // Exactly one line: a handler added twice on re-enabling would give two.
    EXPECT_EQ(LogCount("was purchased"), 1);
    engine::Destroy(manager->gameObject());
    Step();
    facility->Fail({"a", "A"});
    EXPECT_EQ(LogCount("has failed"), 0);
}

TEST_F(PurchaseTest, TheStateIsReadOnceAndTheCatalogueIsLoggedInOrder) {
    facility->initialized = false;
    facility->products = {{"p1", "Small Pack"}, {"p2", "Big Pack"}};
    IAPManager* manager = Make();
    // Turned on only after the manager has started; its own flag stays false because it keeps the
    // state it read then.
    facility->initialized = true;
    EXPECT_FALSE(manager->isInitialized);
    manager->Purchase();
    manager->PurchaseSampleProduct();
    manager->GetProducts();
    const std::vector<std::string> expected = {"Product name: Small Pack", "Product name: Big Pack"};
    std::vector<std::string> products;
    for (const std::string& line : logLines)
        if (line.starts_with("Product name: "))
            products.push_back(line);
    // Comparing whole lists checks order and number, so a product logged twice fails too.
    EXPECT_EQ(products, expected);
}

TEST_F(PurchaseTest, TheDesktopFacilityIsReadyAndSellsNothing) {
    // Replaces the fake from SetUp, and must come before Make so that the manager reads this one.
    Purchasing::Install(std::make_unique<engine::DesktopPurchasing>());
    EXPECT_TRUE(Purchasing::Current().isInitialized());
    EXPECT_TRUE(Purchasing::Current().catalogue().empty());
    IAPManager* manager = Make();
    EXPECT_TRUE(manager->isInitialized);
    manager->GetProducts();
    EXPECT_EQ(LogCount("Product name"), 0);
}

}  // namespace
