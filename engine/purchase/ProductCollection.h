// The store controller's product catalogue: the products purchasing was started with that the
// store knows, looked up by their identifier.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/purchase/Product.h"

namespace engine {

class ProductCollection {
public:
    // The product with exactly this identifier (case-sensitive); null when the store lacks it.
    Product* WithID(const std::string& id) const;
    std::vector<Product*> all() const;
    bool Empty() const { return products_.empty(); }

    // Store side.
    Product* Add(std::unique_ptr<Product> product);
    void Clear() { products_.clear(); }

private:
    std::vector<std::unique_ptr<Product>> products_;
};

}  // namespace engine
