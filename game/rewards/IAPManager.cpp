/*
 * Logs purchase results while the component is enabled, and the catalogue's product names on
 * request.
 */
#include "game/rewards/IAPManager.h"

#include "engine/core/Debug.h"

IAPManager::IAPManager() : isInitialized(engine::Purchasing::Current().isInitialized()) {}

void IAPManager::GetProducts() {
    for (const engine::Purchasing::Product& product : engine::Purchasing::Current().catalogue())
        engine::Debug::Log("Product name: " + product.name);
}

void IAPManager::PurchaseCompletedHandler(const engine::Purchasing::Product&) {
    engine::Debug::Log("Another_Sample_Product was purchased. The user should be granted it now.");
}

void IAPManager::PurchaseFailedHandler(const engine::Purchasing::Product& product) {
    engine::Debug::Log("The purchase of product " + product.name + " has failed.");
}

void IAPManager::OnEnable() {
    // The handlers hold a Ref and test it at each call, so a result that arrives after the
    // component is gone is ignored.
    engine::Ref<IAPManager> self(this);
    completed_ =
        engine::Purchasing::OnPurchaseCompleted.Subscribe([self](const engine::Purchasing::Product& p) {
            if (self)
                self->PurchaseCompletedHandler(p);
        });
    failed_ = engine::Purchasing::OnPurchaseFailed.Subscribe([self](const engine::Purchasing::Product& p) {
        if (self)
            self->PurchaseFailedHandler(p);
    });
}

void IAPManager::OnDisable() {
    // Dropping the subscriptions ends the listening; OnEnable makes new ones, so enabling again
    // does not log a result twice.
    completed_.reset();
    failed_.reset();
}
