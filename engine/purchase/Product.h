// A product as the store knows it once purchasing is ready: its definition, the store's
// localised metadata (the price string the game shows), whether it can be bought now, and the
// transaction of its latest purchase. The store owns its products; the game holds pointers into
// the store controller's catalogue.
#pragma once

#include <string>

#include "engine/purchase/PurchaseTypes.h"

namespace engine {

class Product {
public:
    Product(ProductDefinition definition, ProductMetadata metadata, bool availableToPurchase);

    const ProductDefinition& definition() const { return definition_; }
    const ProductMetadata& metadata() const { return metadata_; }
    bool availableToPurchase() const { return available_; }
    // The latest purchase's transaction identifier; empty before any.
    const std::string& transactionID() const { return transactionID_; }
    // The receipt the game left on that transaction (StoreController::KeepReceipt) when it is
    // delivered again; empty on a first delivery.
    const std::string& receipt() const { return receipt_; }

    // Store side.
    void SetAvailable(bool available) { available_ = available; }
    void SetTransactionID(std::string id) { transactionID_ = std::move(id); }
    void SetReceipt(std::string receipt) { receipt_ = std::move(receipt); }

private:
    ProductDefinition definition_;
    ProductMetadata metadata_;
    bool available_;
    std::string transactionID_;
    std::string receipt_;
};

}  // namespace engine
