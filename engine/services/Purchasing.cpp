#include "engine/services/Purchasing.h"

#include "engine/core/Statics.h"
#include "engine/services/ServiceSlot.h"

namespace engine {

namespace {

// No facility: not initialized, nothing offered.
class NoPurchasing : public Purchasing {
  public:
    bool isInitialized() const override { return false; }
    std::vector<Product> catalogue() const override { return {}; }
};

ServiceSlot<Purchasing, NoPurchasing>& Slot() {
    static ServiceSlot<Purchasing, NoPurchasing> slot("purchasing facility");
    return slot;
}

// A fresh engine starts with no facility and no listeners.
const bool kStaticsReset = Statics::Register([] {
    Slot().Reset();
    Purchasing::OnPurchaseCompleted.Clear();
    Purchasing::OnPurchaseFailed.Clear();
});

}  // namespace

Purchasing& Purchasing::Current() {
    return Slot().Current();
}

void Purchasing::Install(std::unique_ptr<Purchasing> facility) {
    Slot().Install(std::move(facility));
}

}  // namespace engine
