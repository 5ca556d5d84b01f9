// A product's identifiers in particular stores, for a product that the stores know by other
// names than the game's own: (store-specific identifier, store names).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class IDs {
public:
    IDs& Add(const std::string& storeSpecificId, std::vector<std::string> storeNames);
    // The identifier the store called `storeName` knows the product by; empty when none.
    std::string For(const std::string& storeName) const;
    bool Empty() const { return ids_.empty(); }

private:
    std::map<std::string, std::string> ids_;  // store name -> identifier there
};

}  // namespace engine
