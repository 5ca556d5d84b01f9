// The plain values the purchase seam passes between the game and a store: product types, the
// results and reasons of its callbacks, and the definition a game registers a product with.
#pragma once

#include <string>

#include "engine/purchase/IDs.h"

namespace engine {

enum class ProductType { Consumable, NonConsumable, Subscription };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// What the game answers for a bought product: Complete closes the transaction (a consumable can
// be bought again); Pending keeps it open until ConfirmPendingPurchase.
enum class PurchaseProcessingResult { Complete, Pending };

struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    IDs storeIds;
    // The identifier in `storeName`, else the product's own.
    std::string StoreSpecificId(const std::string& storeName) const;
};

struct ProductMetadata {
    std::string localizedPriceString;
    std::string localizedTitle;
    double localizedPrice = 0;
    std::string isoCurrencyCode;
};

const char* ToString(ProductType type);
const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

}  // namespace engine
