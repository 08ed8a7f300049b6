/*
 * Holds the one installed purchasing facility, making the desktop one whenever Current finds the
 * slot empty.
 */
#include "engine/services/Purchasing.h"

#include "engine/core/Statics.h"
#include "engine/services/DesktopPurchasing.h"

namespace engine {

namespace {

std::unique_ptr<Purchasing>& Installed() {
    static std::unique_ptr<Purchasing> facility;
    return facility;
}

// A fresh engine starts with the desktop facility and no listeners.
const bool kStaticsReset = Statics::Register([] {
    Installed().reset();
    Purchasing::OnPurchaseCompleted.Clear();
    Purchasing::OnPurchaseFailed.Clear();
});

}  // namespace

Purchasing& Purchasing::Current() {
    if (!Installed())
        Installed() = std::make_unique<DesktopPurchasing>();
    return *Installed();
}

void Purchasing::Install(std::unique_ptr<Purchasing> facility) {
    // The facility held before is destroyed here, so a reference obtained earlier from Current
    // must not be used after this.
    Installed() = std::move(facility);
}

}  // namespace engine
