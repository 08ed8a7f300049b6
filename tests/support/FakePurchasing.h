#pragma once
#include "engine/services/Purchasing.h"

namespace engine {

// A purchasing facility for tests: its state and catalogue are what the test sets, and it raises a
// completed or failed purchase when told.
class FakePurchasing : public Purchasing {
  public:
    bool initialized = true;
    std::vector<Product> products;

    bool isInitialized() const override { return initialized; }
    std::vector<Product> catalogue() const override { return products; }
    // Raises OnPurchaseCompleted / OnPurchaseFailed for the product, as the platform would.
    void Complete(const Product& product);
    void Fail(const Product& product);
    // Installs a fake facility and returns it (owned by the installed slot).
    static FakePurchasing* InstallNew();
};

}  // namespace engine
