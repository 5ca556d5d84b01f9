/*
 * Keeps products in the order they were added, each in its own allocation, so pointers handed out
 * survive later additions and die at Clear. Duplicates are not refused; WithID returns the first.
 */
#include "engine/purchase/ProductCollection.h"

namespace engine {

Product* ProductCollection::WithID(const std::string& id) const {
    for (const auto& p : products_) {
        if (p->definition().id == id) return p.get();
    }
    return nullptr;
}

std::vector<Product*> ProductCollection::all() const {
    std::vector<Product*> out;
    for (const auto& p : products_) out.push_back(p.get());
    return out;
}

Product* ProductCollection::Add(std::unique_ptr<Product> product) {
    products_.push_back(std::move(product));
    return products_.back().get();
}

}  // namespace engine
