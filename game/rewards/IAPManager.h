#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/services/Purchasing.h"

// The game's link to the platform's in-app purchasing. As the game stands it sells nothing of its
// own and grants nothing: while enabled it listens for the platform's purchase results and writes
// them to the debug log.
class IAPManager : public engine::Component {
  public:
    // The facility's state when this component was made; not read again.
    bool isInitialized = false;

    IAPManager();

    // Logs the name of every product of the catalogue, in its order.
    void GetProducts();
    // Start no purchase.
    void Purchase() {}
    void PurchaseSampleProduct() {}
    // Logs the result; neither grants anything.
    void PurchaseCompletedHandler(const engine::Purchasing::Product& product);
    void PurchaseFailedHandler(const engine::Purchasing::Product& product);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Event<const engine::Purchasing::Product&>::Subscription completed_, failed_;
};
