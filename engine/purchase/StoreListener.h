// What a game implements to hear from purchasing: readiness (once), the failure to get ready, a
// completed purchase to credit, and a purchase that failed or was cancelled. Every call comes on
// the main thread, between frames or from a tap, never from another thread.
#pragma once

#include <string>

#include "engine/purchase/PurchaseTypes.h"

namespace engine {

class ExtensionProvider;
class Product;
class StoreController;

struct PurchaseEventArgs {
    Product* purchasedProduct = nullptr;
};

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason error,
                                    const std::string& message) = 0;
    // Called for each bought product until the game answers Complete; the store has recorded the
    // transaction before it calls, so an answer lost to a crash is asked for again.
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
    virtual void OnPurchaseFailed(Product* product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(StoreController* controller, ExtensionProvider* extensions) = 0;
    virtual void OnPurchaseFailed(Product* product,
                                  const PurchaseFailureDescription& description) = 0;
};

}  // namespace engine
