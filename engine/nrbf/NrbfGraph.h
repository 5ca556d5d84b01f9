// The objects of one read MS-NRBF stream, keyed by their object ids, with the root the header
// named. NrbfReader builds it; the save file's reader walks it by class and member names.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/nrbf/NrbfTypes.h"

namespace engine {

class NrbfGraph {
public:
    const NrbfObject* Root() const { return Find(rootId); }
    const NrbfObject* Find(int32_t id) const;
    // The object a value refers to; nothing for nulls, primitives and dangling ids.
    const NrbfObject* Deref(const NrbfValue& value) const;
    const NrbfObject* Deref(const NrbfValue* value) const {
        return value ? Deref(*value) : nullptr;
    }
    // A library's name by id, empty when there is none.
    const std::string& LibraryName(int32_t id) const;

    int32_t rootId = 0;
    std::unordered_map<int32_t, NrbfObject> objects;
    std::unordered_map<int32_t, std::string> libraries;
};

}  // namespace engine
