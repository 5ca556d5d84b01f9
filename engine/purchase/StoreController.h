// The store as the game drives it once purchasing is ready: its product catalogue and starting a
// purchase. The outcome of a purchase comes back through the StoreListener, on the main thread.
#pragma once

#include <string>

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
    // Called by the game from ProcessPurchase, right before it makes the purchase's grant
    // lasting: the store keeps `receipt` with the transaction, and a delivery of it again carries
    // it (Product::receipt()), so that a game stopped between its save and its answer can tell
    // that the grant landed and not grant twice. False when the store could not keep it; the game
    // must not grant then. A store that never delivers a transaction twice needs none.
    virtual bool KeepReceipt(Product* product, const std::string& receipt) {
        (void)product;
        (void)receipt;
        return true;
    }
};

}  // namespace engine
