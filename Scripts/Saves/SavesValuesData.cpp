#include "Scripts/Saves/SavesValuesData.h"

#include "Scripts/Saves/SaveValue.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"

using engine::NrbfBinaryType;
using engine::NrbfObject;
using engine::NrbfPrimitive;
using engine::NrbfValue;
using engine::NrbfWriter;

namespace {

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstListArrayId = 5;
constexpr int32_t kFirstListId = 9;
constexpr int32_t kFirstBackingId = 37;

const char* const kListFields[4] = {"indexSolvedWords", "smallhint", "dopsmall", "bighint"};

NrbfWriter::Member Primitive(const char* name, NrbfPrimitive type) {
    return {name, NrbfBinaryType::Primitive, type, {}, 0};
}
NrbfWriter::Member Int32Array(const char* name) {
    return {name, NrbfBinaryType::PrimitiveArray, NrbfPrimitive::Int32, {}, 0};
}
NrbfWriter::Member ListArray(const char* name) {
    return {name, NrbfBinaryType::SystemClass, NrbfPrimitive::None,
            SavesValuesData::kListArrayTypeName, 0};
}

}  // namespace

SavesValuesData::SavesValuesData(const SaveValue& saveVal)
    : lanindex(saveVal.lanindex),
      coins(saveVal.coins),
      sound(saveVal.sound),
      rate(saveVal.rate),
      progress_ended_levels(saveVal.progress_ended_levels),
      etap(saveVal.etap),
      indexSolvedWords(saveVal.indexSolvedWords),
      smallhint(saveVal.smallhint),
      dopsmall(saveVal.dopsmall),
      bighint(saveVal.bighint) {}

std::vector<uint8_t> SavesValuesData::Serialize() const {
    const Lists* lists[4] = {&indexSolvedWords, &smallhint, &dopsmall, &bighint};
    NrbfWriter w;
    w.Reserve(4096);
    w.Header(kRootId);
    w.Library(kLibraryId, kLibraryName);

    const NrbfWriter::Member rootMembers[10] = {
        Primitive("lanindex", NrbfPrimitive::Int32),
        Primitive("coins", NrbfPrimitive::Int32),
        Primitive("sound", NrbfPrimitive::Boolean),
        Primitive("rate", NrbfPrimitive::Boolean),
        Int32Array("progress_ended_levels"),
        Int32Array("etap"),
        ListArray(kListFields[0]),
        ListArray(kListFields[1]),
        ListArray(kListFields[2]),
        ListArray(kListFields[3]),
    };
    w.ClassWithMembersAndTypes(kRootId, "SavesValuesData", rootMembers, kLibraryId);
    w.Int32(lanindex);
    w.Int32(coins);
    w.Boolean(sound);
    w.Boolean(rate);
    for (int32_t id = 3; id <= 8; ++id) w.MemberReference(id);

    w.ArraySinglePrimitive(3, progress_ended_levels);
    w.ArraySinglePrimitive(4, etap);
    for (int32_t f = 0; f < 4; ++f) {
        w.BinaryArray(kFirstListArrayId + f, 7, NrbfBinaryType::SystemClass, kListTypeName);
        for (int32_t l = 0; l < 7; ++l) w.MemberReference(kFirstListId + 7 * f + l);
    }

    // Backing arrays get ids as the serialiser meets them: the lists in order, the one shared
    // empty array on its first use. The runtime's id generator also passes over one id when it
    // hands out a new one right after finding an older object again (the shared empty array,
    // when another array was numbered since); files match the runtime's only with that gap.
    struct Backing {
        const List* list;
        int32_t id;
    };
    Backing backing[28];
    int32_t backingCount = 0;
    int32_t nextId = kFirstBackingId;
    int32_t lastNumbered = 0;
    int32_t emptyId = 0;
    bool foundOlder = false;
    const NrbfWriter::Member listMembers[3] = {
        Int32Array("_items"),
        Primitive("_size", NrbfPrimitive::Int32),
        Primitive("_version", NrbfPrimitive::Int32),
    };
    for (int32_t f = 0; f < 4; ++f) {
        for (int32_t l = 0; l < 7; ++l) {
            const List& list = (*lists[f])[size_t(l)];
            int32_t id = kFirstListId + 7 * f + l;
            if (id == kFirstListId) {
                w.SystemClassWithMembersAndTypes(id, kListTypeName, listMembers);
            } else {
                w.ClassWithId(id, kFirstListId);
            }
            int32_t itemsId;
            if (list.Capacity() == 0 && emptyId != 0) {
                itemsId = emptyId;
                foundOlder = emptyId != lastNumbered;
            } else {
                if (foundOlder) ++nextId;
                foundOlder = false;
                itemsId = nextId++;
                lastNumbered = itemsId;
                backing[backingCount++] = {&list, itemsId};
                if (list.Capacity() == 0) emptyId = itemsId;
            }
            w.MemberReference(itemsId);
            w.Int32(list.Count());
            w.Int32(list.Version());
        }
    }
    for (int32_t i = 0; i < backingCount; ++i) {
        w.ArraySinglePrimitive(backing[i].id, backing[i].list->Backing());
    }
    w.MessageEnd();
    return w.Take();
}

std::optional<SavesValuesData> SavesValuesData::Deserialize(std::span<const uint8_t> bytes,
                                                            std::string& error) {
    auto read = engine::NrbfReader::Read(bytes);
    if (!read) {
        error = read.error;
        return std::nullopt;
    }
    return FromGraph(*read.graph, error);
}

namespace {

struct Shape {
    const engine::NrbfGraph& graph;
    std::string& error;

    bool Fail(std::string what) {
        if (error.empty()) error = std::move(what);
        return false;
    }

    bool Int(const NrbfObject& obj, const char* name, int& out) {
        const NrbfValue* v = obj.Member(name);
        if (!v || !v->IsInt32()) return Fail(std::string("no 32-bit integer \"") + name + "\"");
        out = v->AsInt32();
        return true;
    }

    bool Bool(const NrbfObject& obj, const char* name, bool& out) {
        const NrbfValue* v = obj.Member(name);
        if (!v || !v->IsBoolean()) return Fail(std::string("no boolean \"") + name + "\"");
        out = v->AsBoolean();
        return true;
    }

    const NrbfObject* Int32Array(const NrbfValue* v) {
        const NrbfObject* arr = graph.Deref(v);
        if (!arr || arr->kind != NrbfObject::Kind::PrimitiveArray ||
            arr->arrayType != NrbfPrimitive::Int32) {
            return nullptr;
        }
        return arr;
    }

    bool PerLanguage(const NrbfObject& obj, const char* name, std::array<int, 7>& out) {
        const NrbfObject* arr = Int32Array(obj.Member(name));
        if (!arr || arr->Length() != 7) {
            return Fail(std::string("\"") + name + "\" is not an array of seven integers");
        }
        // Straight from the stored bytes: a temporary vector here is one allocation per read.
        const auto* p = reinterpret_cast<const unsigned char*>(arr->bytes.data());
        for (size_t i = 0; i < out.size(); ++i, p += 4) {
            out[i] = int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                             uint32_t(p[3]) << 24);
        }
        return true;
    }

    bool List(const NrbfObject* obj, const char* field, size_t l, engine::Int32List& out) {
        auto where = [&] { return std::string(field) + "[" + std::to_string(l) + "]"; };
        if (!obj || obj->kind != NrbfObject::Kind::Class) return Fail(where() + " is not a list");
        const NrbfObject* items = Int32Array(obj->Member("_items"));
        const NrbfValue* size = obj->Member("_size");
        const NrbfValue* version = obj->Member("_version");
        if (!items || !size || !size->IsInt32() || !version || !version->IsInt32()) {
            return Fail(where() + " is not a list of integers");
        }
        if (size->AsInt32() < 0 || size->AsInt32() > items->Length()) {
            return Fail(where() + " claims " + std::to_string(size->AsInt32()) +
                        " elements in an array of " + std::to_string(items->Length()));
        }
        out = engine::Int32List::FromState(items->Int32Elements(), size->AsInt32(),
                                           version->AsInt32());
        return true;
    }

    bool Lists(const NrbfObject& obj, const char* name, SavesValuesData::Lists& out) {
        const NrbfObject* arr = graph.Deref(obj.Member(name));
        if (!arr || arr->kind != NrbfObject::Kind::ObjectArray || arr->Length() != 7) {
            return Fail(std::string("\"") + name + "\" is not an array of seven lists");
        }
        for (size_t l = 0; l < 7; ++l) {
            if (!List(graph.Deref(arr->values[l]), name, l, out[l])) return false;
        }
        return true;
    }
};

}  // namespace

std::optional<SavesValuesData> SavesValuesData::FromGraph(const engine::NrbfGraph& graph,
                                                          std::string& error) {
    const NrbfObject* root = graph.Root();
    if (!root || root->ClassName() != "SavesValuesData") {
        error = "the stream holds no save record";
        if (root && root->kind == NrbfObject::Kind::Class) {
            error += " (its root is a " + root->ClassName() + ")";
        }
        return std::nullopt;
    }
    SavesValuesData d;
    Shape s{graph, error};
    // Members by name: the order in the stream is not relied on.
    bool ok = s.Int(*root, "lanindex", d.lanindex) && s.Int(*root, "coins", d.coins) &&
              s.Bool(*root, "sound", d.sound) && s.Bool(*root, "rate", d.rate) &&
              s.PerLanguage(*root, "progress_ended_levels", d.progress_ended_levels) &&
              s.PerLanguage(*root, "etap", d.etap) &&
              s.Lists(*root, "indexSolvedWords", d.indexSolvedWords) &&
              s.Lists(*root, "smallhint", d.smallhint) && s.Lists(*root, "dopsmall", d.dopsmall) &&
              s.Lists(*root, "bighint", d.bighint);
    if (!ok) return std::nullopt;
    return d;
}
