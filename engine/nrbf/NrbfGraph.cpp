#include "engine/nrbf/NrbfGraph.h"

namespace engine {

const NrbfObject* NrbfGraph::Find(int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

const NrbfObject* NrbfGraph::Deref(const NrbfValue& value) const {
    if (value.kind != NrbfValue::Kind::Reference) return nullptr;
    return Find(value.ref);
}

const std::string& NrbfGraph::LibraryName(int32_t id) const {
    static const std::string none;
    auto it = libraries.find(id);
    return it == libraries.end() ? none : it->second;
}

}  // namespace engine
