/*
 * Collects product definitions in the order they were added; each add returns the builder, so
 * calls can be chained.
 */
#include "engine/purchase/ConfigurationBuilder.h"

namespace engine {

ConfigurationBuilder ConfigurationBuilder::Instance(StandardPurchasingModule&) {
    return ConfigurationBuilder();
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(const std::string& id, ProductType type) {
    return AddProduct(id, type, IDs());
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(const std::string& id, ProductType type,
                                                       IDs storeIds) {
    // The game's own id alone decides a duplicate; a different type or different store ids do not
    // make a new product.
    for (const ProductDefinition& p : products_) {
        if (p.id == id) return *this;
    }
    products_.push_back(ProductDefinition{id, type, std::move(storeIds)});
    return *this;
}

}  // namespace engine
