#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// The platform's in-app purchasing: a catalogue of products and the results of purchases, raised
// on the main thread. The desktop has no store to buy from (DesktopPurchasing: initialized, with an
// empty catalogue, never raising a result); tests install one that raises either result when told.
// With none installed, the facility is not initialized and offers nothing.
class Purchasing {
  public:
    struct Product {
        std::string id;
        std::string name;
        bool operator==(const Product&) const = default;
    };

    // Raised when the platform reports a purchase completed or failed.
    static inline Event<const Product&> OnPurchaseCompleted;
    static inline Event<const Product&> OnPurchaseFailed;

    virtual ~Purchasing() = default;
    // True once the facility has reached its store and read the catalogue.
    virtual bool isInitialized() const = 0;
    // The products offered, in the store's order.
    virtual std::vector<Product> catalogue() const = 0;

    // The installed facility.
    static Purchasing& Current();
    // Installs a facility (null takes it away).
    static void Install(std::unique_ptr<Purchasing> facility);
};

}  // namespace engine
