// What a game asks purchasing to start with: the products it sells, each with its type and,
// where stores know it by another name, its store-specific identifiers. Made on the standard
// purchasing module:
//
//     auto& module = engine::StandardPurchasingModule::Instance();
//     auto builder = engine::ConfigurationBuilder::Instance(module);
//     builder.AddProduct("pack1", engine::ProductType::Consumable);
//     engine::Purchasing::Initialize(listener, builder);
#pragma once

#include <string>
#include <vector>

#include "engine/purchase/PurchaseTypes.h"
#include "engine/purchase/StandardPurchasingModule.h"

namespace engine {

class ConfigurationBuilder {
public:
    static ConfigurationBuilder Instance(StandardPurchasingModule& module);

    // A product added twice keeps its first definition.
    ConfigurationBuilder& AddProduct(const std::string& id, ProductType type);
    ConfigurationBuilder& AddProduct(const std::string& id, ProductType type, IDs storeIds);

    const std::vector<ProductDefinition>& products() const { return products_; }

private:
    ConfigurationBuilder() = default;
    std::vector<ProductDefinition> products_;
};

}  // namespace engine
