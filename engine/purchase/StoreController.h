// The store as the game drives it once purchasing is ready: its product catalogue and starting a
// purchase. The outcome of a purchase comes back through the StoreListener, on the main thread.
#pragma once

namespace engine {

class Product;
class ProductCollection;

class StoreController {
public:
    virtual ~StoreController() = default;
    virtual ProductCollection& products() = 0;
    virtual void InitiatePurchase(Product* product) = 0;
    // Closes a transaction the game answered Pending for.
    virtual void ConfirmPendingPurchase(Product* product) = 0;
};

}  // namespace engine
