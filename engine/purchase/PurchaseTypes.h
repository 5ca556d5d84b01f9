// The plain values the purchase seam passes between the game and a store: product types, the
// results and reasons of its callbacks, and the definition a game registers a product with.
#pragma once

#include <map>
#include <string>
#include <vector>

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

// A product's identifiers in particular stores: (store-specific identifier, store names).
class IDs {
public:
    IDs& Add(const std::string& storeSpecificId, std::vector<std::string> storeNames);
    // The identifier the store called `storeName` knows the product by; empty when none.
    std::string For(const std::string& storeName) const;
    bool Empty() const { return ids_.empty(); }

private:
    std::map<std::string, std::string> ids_;  // store name -> identifier there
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
