/*
 * Keeps one identifier per store name, so naming a store again replaces its earlier identifier,
 * and a lookup that finds nothing gives an empty string.
 */
#include "engine/purchase/IDs.h"

namespace engine {

IDs& IDs::Add(const std::string& storeSpecificId, std::vector<std::string> storeNames) {
    for (std::string& store : storeNames) ids_[std::move(store)] = storeSpecificId;
    return *this;
}

std::string IDs::For(const std::string& storeName) const {
    auto it = ids_.find(storeName);
    return it == ids_.end() ? std::string() : it->second;
}

}  // namespace engine
