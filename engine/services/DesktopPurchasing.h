#pragma once
#include "engine/services/Purchasing.h"

namespace engine {

// Purchasing on the desktop, where there is no store: ready at once, nothing offered, no result
// ever raised.
class DesktopPurchasing : public Purchasing {
  public:
    bool isInitialized() const override { return true; }
    std::vector<Product> catalogue() const override { return {}; }
};

}  // namespace engine
