/*
 * Raises purchase events on demand and moves each new fake into the installed slot.
 */
#include "tests/support/FakePurchasing.h"

namespace engine {

void FakePurchasing::Complete(const Product& product) {
    OnPurchaseCompleted.Invoke(product);
}

void FakePurchasing::Fail(const Product& product) {
    OnPurchaseFailed.Invoke(product);
}

FakePurchasing* FakePurchasing::InstallNew() {
    auto facility = std::make_unique<FakePurchasing>();
    // Taken before the move, which leaves facility null.
    FakePurchasing* raw = facility.get();
    Purchasing::Install(std::move(facility));
    return raw;
}

}  // namespace engine
