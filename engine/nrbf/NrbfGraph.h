// The objects of one read MS-NRBF stream, keyed by their object ids, with the root the header
// named. NrbfReader builds it; the save file's reader walks it by class and member names.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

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

    // Position in `objects` of an id, or -1.
    int32_t IndexOf(int32_t id) const;

    int32_t rootId = 0;
    // In stream order. A deque, so that an object being read stays put while the records
    // nested in it are added.
    std::deque<NrbfObject> objects;
    // (id, position in objects), sorted by id once the stream is read.
    std::vector<std::pair<int32_t, int32_t>> index;
    std::vector<std::pair<int32_t, std::string>> libraries;
};

}  // namespace engine
