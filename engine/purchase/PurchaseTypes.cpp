/*
 * Chooses the identifier a store knows a product by and gives the purchase enums fixed names. The
 * switches have no default, so a compiler can warn when a new enumerator is left out; "?" answers
 * only a value outside the enum.
 */
#include "engine/purchase/PurchaseTypes.h"

namespace engine {

std::string ProductDefinition::StoreSpecificId(const std::string& storeName) const {
    std::string specific = storeIds.For(storeName);
    // An empty store identifier counts the same as none: a product "gems" registered with "" for a
    // store is still "gems" there.
    return specific.empty() ? id : specific;
}

const char* ToString(ProductType type) {
    switch (type) {
        case ProductType::Consumable:
            return "consumable";
        case ProductType::NonConsumable:
            return "non-consumable";
        case ProductType::Subscription:
            return "subscription";
    }
    return "?";
}

// The store catalogue compares its "initializeFailure" text with these names, so changing a
// spelling here changes what store.json must say.
const char* ToString(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "?";
}

// Each name is spelled exactly as its enumerator, unlike the lower-case product types above.
const char* ToString(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "?";
}

}  // namespace engine
