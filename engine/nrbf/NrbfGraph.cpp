/*
 * Looks up objects by id with a binary search, so the index must be sorted first, and library
 * names with a plain scan.
 */
#include "engine/nrbf/NrbfGraph.h"

#include <algorithm>

namespace engine {

int32_t NrbfGraph::IndexOf(int32_t id) const {
    // INT32_MIN sorts before every position, so the search lands on the first entry with this id.
    auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(id, INT32_MIN));
    return it != index.end() && it->first == id ? it->second : -1;
}

const NrbfObject* NrbfGraph::Find(int32_t id) const {
    int32_t i = IndexOf(id);
    return i < 0 ? nullptr : &objects[size_t(i)];
}

const NrbfObject* NrbfGraph::Deref(const NrbfValue& value) const {
    if (value.kind != NrbfValue::Kind::Reference) return nullptr;
    return Find(value.ref);
}

const std::string& NrbfGraph::LibraryName(int32_t id) const {
    // Static, because a reference to it is returned.
    static const std::string none;
    for (const auto& [libraryId, name] : libraries) {
        if (libraryId == id) return name;
    }
    return none;
}

}  // namespace engine
