/*
 * Moves the definition and metadata in, so the product keeps its own copies; the transaction
 * identifier starts empty.
 */
#include "engine/purchase/Product.h"

namespace engine {

Product::Product(ProductDefinition definition, ProductMetadata metadata, bool availableToPurchase)
    : definition_(std::move(definition)),
      metadata_(std::move(metadata)),
      available_(availableToPurchase) {}

}  // namespace engine
