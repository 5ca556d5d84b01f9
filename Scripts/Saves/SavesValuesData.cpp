/*
 * Converts the save record to a .NET binary stream and back. Serialize writes the fixed byte runs
 * held by KnownLayout and puts only the values, list states and backing arrays between them.
 * ReadKnownShape checks the same runs through a Cursor, so the member tables and ids below steer
 * both directions. Deserialize tries that path first and otherwise builds a graph, which FromGraph
 * searches by its own copies of the member names. A changed field therefore has to be changed in
 * the tables, in Serialize, in ReadKnownShape and in FromGraph together.
 */
#include "Scripts/Saves/SavesValuesData.h"

#include <cstring>

#include "Scripts/Saves/SaveValue.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"

using engine::NrbfBinaryType;
using engine::NrbfObject;
using engine::NrbfPrimitive;
using engine::NrbfValue;
using engine::NrbfWriter;

namespace {

// Object ids are dense: 1 root, 2 library, 3 and 4 the integer arrays, 5 to 8 the list arrays, 9
// to 36 the 28 lists. Backing arrays start at 9 + 28 = 37.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstListArrayId = 5;
constexpr int32_t kFirstListId = 9;
constexpr int32_t kFirstBackingId = 37;

// Same order as the pointer tables in Serialize and ReadKnownShape; a swap in only one of them
// would store a list under another field's name.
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

// The order here is the order of the values in the stream, where they stand without names.
// Serialize writes and ReadKnownShape reads them in this sequence.
const NrbfWriter::Member kRootMembers[10] = {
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
// Each list's state follows as items reference, size, version, in this order.
const NrbfWriter::Member kListMembers[3] = {
    Int32Array("_items"),
    Primitive("_size", NrbfPrimitive::Int32),
    Primitive("_version", NrbfPrimitive::Int32),
};

void WriteHead(NrbfWriter& w) {
    w.Header(kRootId);
    w.Library(kLibraryId, SavesValuesData::kLibraryName);
    w.ClassWithMembersAndTypes(kRootId, "SavesValuesData", kRootMembers, kLibraryId);
}

// The last six root members are references: 3 and 4 for the integer arrays, then 5 to 8 for the
// list arrays.
void WriteRootReferences(NrbfWriter& w) {
    for (int32_t id = 3; id <= 8; ++id) w.MemberReference(id);
}

// Array f refers to seven consecutive lists, so f = 1 has id 6 and points to ids 16 to 22.
void WriteListArrays(NrbfWriter& w) {
    for (int32_t f = 0; f < 4; ++f) {
        w.BinaryArray(kFirstListArrayId + f, 7, NrbfBinaryType::SystemClass,
                      SavesValuesData::kListTypeName);
        for (int32_t l = 0; l < 7; ++l) w.MemberReference(kFirstListId + 7 * f + l);
    }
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

namespace {

// The bytes Serialize puts between the values, the same for every record: a stream laid out
// this way is checked against them instead of being parsed record by record.
struct KnownLayout {
    std::vector<uint8_t> head;         // up to lanindex
    std::vector<uint8_t> firstArray;   // after rate, up to the elements of progress_ended_levels
    std::vector<uint8_t> secondArray;  // up to the elements of etap
    std::vector<uint8_t> lists;        // up to the first list's _items reference

    static const KnownLayout& Get() {
        // Built on the first call and then shared; initialising a local static is thread-safe, and
        // nothing changes it afterwards.
        static const KnownLayout layout = [] {
            KnownLayout k;
            // Writes a whole array of zeros and cuts off its last 28 bytes, leaving the record
            // code, id, length and element type for the real elements to follow.
            auto arrayHead = [](NrbfWriter& w, int32_t id) {
                // An ArraySinglePrimitive of seven Int32, without its elements.
                w.ArraySinglePrimitive(id, std::array<int32_t, 7>{});
                auto bytes = w.Take();
                bytes.resize(bytes.size() - 7 * 4);
                return bytes;
            };
            NrbfWriter w;
            WriteHead(w);
            k.head = w.Take();
            // The references still belong to the root record, right after rate, so they go in
            // front of the first array's head.
            WriteRootReferences(w);
            auto refs = w.Take();
            k.firstArray = arrayHead(w, 3);
            k.firstArray.insert(k.firstArray.begin(), refs.begin(), refs.end());
            k.secondArray = arrayHead(w, 4);
            WriteListArrays(w);
            // Only the first list spells out its class and members; the other 27 point back to it
            // by id.
            w.SystemClassWithMembersAndTypes(kFirstListId, SavesValuesData::kListTypeName,
                                             kListMembers);
            k.lists = w.Take();
            return k;
        }();
        return layout;
    }
};

// Reads forward over bytes it does not own, which must outlive it and the pointers from Elements.
// pos_ never passes the end, so the size_t subtraction in the length checks cannot wrap.
class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> in) : in_(in) {}

    // A mismatch leaves the position where it was; the Is checks below, by contrast, consume what
    // they read even when it differs.
    bool Expect(const std::vector<uint8_t>& bytes) {
        if (bytes.size() > in_.size() - pos_ ||
            std::memcmp(in_.data() + pos_, bytes.data(), bytes.size()) != 0) {
            return false;
        }
        pos_ += bytes.size();
        return true;
    }
    bool U8(uint8_t& v) {
        if (pos_ == in_.size()) return false;
        v = in_[pos_++];
        return true;
    }
    bool I32(int32_t& v) {
        if (4 > in_.size() - pos_) return false;
        v = Load(in_.data() + pos_);
        pos_ += 4;
        return true;
    }
    // The argument's type picks the width: a uint8_t compares one byte, an int32_t four. The casts
    // at the calls are therefore needed.
    bool Is(uint8_t expected) {
        uint8_t v;
        return U8(v) && v == expected;
    }
    bool Is(int32_t expected) {
        int32_t v;
        return I32(v) && v == expected;
    }
    // `n` Int32 elements, left in place: a pointer to them.
    const uint8_t* Elements(size_t n) {
        // Dividing what is left, instead of multiplying n, keeps a huge count from overflowing the
        // check.
        if (n > (in_.size() - pos_) / 4) return nullptr;
        const uint8_t* at = in_.data() + pos_;
        pos_ += 4 * n;
        return at;
    }

    // Least significant byte first, whatever the machine's own order: 25 00 00 00 in hex gives 37.
    static int32_t Load(const uint8_t* p) {
        return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                       uint32_t(p[3]) << 24);
    }

private:
    std::span<const uint8_t> in_;
    size_t pos_ = 0;
};

// Short input returns false before any element of `out` is touched.
bool PerLanguage(Cursor& c, std::array<int, 7>& out) {
    const uint8_t* p = c.Elements(out.size());
    if (!p) return false;
    for (size_t i = 0; i < out.size(); ++i) out[i] = Cursor::Load(p + 4 * i);
    return true;
}

}  // namespace

std::vector<uint8_t> SavesValuesData::Serialize() const {
    // Field order of the stream; f indexes this table below.
    const Lists* lists[4] = {&indexSolvedWords, &smallhint, &dopsmall, &bighint};
    NrbfWriter w;
    w.Reserve(4096);
    // The fixed runs come ready made: writing their names afresh is most of the cost.
    const KnownLayout& layout = KnownLayout::Get();
    w.Raw(layout.head);
    w.Int32(lanindex);
    w.Int32(coins);
    w.Boolean(sound);
    w.Boolean(rate);
    w.Raw(layout.firstArray);
    for (int v : progress_ended_levels) w.Int32(v);
    w.Raw(layout.secondArray);
    for (int v : etap) w.Int32(v);
    w.Raw(layout.lists);

    // Backing arrays get ids as the serialiser meets them: the lists in order, the one shared
    // empty array on its first use. The runtime's id generator also passes over one id when it
    // hands out a new one right after finding an older object again (the shared empty array,
    // when another array was numbered since); files match the runtime's only with that gap.
    struct Backing {
        const List* list;
        int32_t id;
    };
    // One slot per list is enough, as each list adds at most one backing array.
    Backing backing[28];
    int32_t backingCount = 0;
    int32_t nextId = kFirstBackingId;
    // The id given out last. Meeting the empty array again counts as finding an older object only
    // when this has moved past emptyId.
    int32_t lastNumbered = 0;
    int32_t emptyId = 0;
    bool foundOlder = false;
    for (int32_t f = 0; f < 4; ++f) {
        for (int32_t l = 0; l < 7; ++l) {
            const List& list = (*lists[f])[size_t(l)];
            int32_t id = kFirstListId + 7 * f + l;
            // The first list's class record already ends layout.lists, so its state follows
            // directly; ids 10 to 36 name list 9 as their class description.
            if (id != kFirstListId) w.ClassWithId(id, kFirstListId);
            int32_t itemsId;
            // Capacity decides, not Count: a list that was emptied but kept its storage gets an
            // array of its own.
            if (list.Capacity() == 0 && emptyId != 0) {
                itemsId = emptyId;
                foundOlder = emptyId != lastNumbered;
            } else {
                // Say the lists are full, empty, full, empty, full. They get 37, 38, 39, then 38
                // again, which sets foundOlder because 39 was numbered since; the last one skips
                // 40 and gets 41. Several reuses in a row still skip only one id.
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
    // Arrays come after all 28 lists, in the order they were numbered. If every list has no
    // capacity, a single empty array with id 37 is written.
    for (int32_t i = 0; i < backingCount; ++i) {
        w.ArraySinglePrimitive(backing[i].id, backing[i].list->Backing());
    }
    w.MessageEnd();
    return w.Take();
}

std::optional<SavesValuesData> SavesValuesData::ReadKnownShape(std::span<const uint8_t> bytes) {
    constexpr int32_t kLists = 28;
    constexpr int32_t kLastListId = kFirstListId + kLists - 1;
    const KnownLayout& layout = KnownLayout::Get();
    Cursor c(bytes);
    SavesValuesData d;
    uint8_t sound = 0, rate = 0;
    // Evaluated left to right, each step moving the cursor, so the order is that of the stream. A
    // boolean byte above 1 is left to the general reader.
    if (!c.Expect(layout.head) || !c.I32(d.lanindex) || !c.I32(d.coins) || !c.U8(sound) ||
        !c.U8(rate) || sound > 1 || rate > 1 || !c.Expect(layout.firstArray) ||
        !PerLanguage(c, d.progress_ended_levels) || !c.Expect(layout.secondArray) ||
        !PerLanguage(c, d.etap) || !c.Expect(layout.lists)) {
        return std::nullopt;
    }
    d.sound = sound;
    d.rate = rate;

    struct ListState {
        int32_t itemsId, size, version;
    } lists[kLists];
    // Only the states are collected here, because the arrays they refer to come later in the
    // stream.
    for (int32_t i = 0; i < kLists; ++i) {
        if (i > 0 && !(c.Is(uint8_t(engine::NrbfRecord::ClassWithId)) &&
                       c.Is(int32_t(kFirstListId + i)) && c.Is(kFirstListId))) {
            return std::nullopt;
        }
        ListState& l = lists[i];
        if (!c.Is(uint8_t(engine::NrbfRecord::MemberReference)) || !c.I32(l.itemsId) ||
            !c.I32(l.size) || !c.I32(l.version)) {
            return std::nullopt;
        }
    }

    // The backing arrays, each its own id outside the ids above; at most one per list.
    struct Backing {
        int32_t id, length;
        const uint8_t* elements;
    } backing[kLists];
    int32_t backingCount = 0;
    // Ends well only at MessageEnd; running out of bytes first, or meeting another record type,
    // gives up.
    while (true) {
        uint8_t code = 0;
        if (!c.U8(code)) return std::nullopt;
        if (code == uint8_t(engine::NrbfRecord::MessageEnd)) break;
        Backing& b = backing[backingCount];
        if (code != uint8_t(engine::NrbfRecord::ArraySinglePrimitive) || backingCount == kLists ||
            !c.I32(b.id) || !c.I32(b.length) || b.length < 0 ||
            !c.Is(uint8_t(NrbfPrimitive::Int32)) || !(b.elements = c.Elements(size_t(b.length)))) {
            return std::nullopt;
        }
        // Ids 1 to 36 belong to the fixed objects, so 36 is refused and 37 accepted. The numbering
        // itself is not compared with Serialize's, gaps included.
        if (b.id == 0 || (b.id >= kRootId && b.id <= kLastListId)) return std::nullopt;
        for (int32_t j = 0; j < backingCount; ++j) {
            // With a repeated id, a list's reference could mean either array.
            if (backing[j].id == b.id) return std::nullopt;
        }
        ++backingCount;
    }

    Lists* fields[4] = {&d.indexSolvedWords, &d.smallhint, &d.dopsmall, &d.bighint};
    for (int32_t i = 0; i < kLists; ++i) {
        const ListState& l = lists[i];
        const Backing* b = nullptr;
        for (int32_t j = 0; j < backingCount && !b; ++j) {
            if (backing[j].id == l.itemsId) b = &backing[j];
        }
        // The reference must name an array that was read, and the size must fit in it: 4 of 4
        // passes, 5 of 4 does not.
        if (!b || l.size < 0 || l.size > b->length) return std::nullopt;
        // The length is already backed by bytes in the input, since Elements checked it, so a
        // false length cannot cause a huge allocation. Lists that share an array each get their
        // own copy.
        std::vector<int32_t> items(size_t(b->length));
        for (size_t e = 0; e < items.size(); ++e) items[e] = Cursor::Load(b->elements + 4 * e);
        (*fields[i / 7])[size_t(i % 7)] =
            engine::Int32List::FromState(std::move(items), l.size, l.version);
    }
    return d;
}

std::optional<SavesValuesData> SavesValuesData::Deserialize(std::span<const uint8_t> bytes,
                                                            std::string& error) {
    // A refusal here says nothing about damage and leaves `error` alone; the general reader
    // decides and supplies the reason.
    if (auto known = ReadKnownShape(bytes)) return known;
    auto read = engine::NrbfReader::Read(bytes);
    if (!read) {
        error = read.error;
        return std::nullopt;
    }
    return FromGraph(*read.graph, error);
}

namespace {

// Typed lookups by member name for FromGraph. It holds references to the caller's graph and error,
// so it must not outlive them.
struct Shape {
    const engine::NrbfGraph& graph;
    std::string& error;

    // Keeps the first reason. Text already in `error` on entry stays too, so callers should pass
    // an empty string. Returning false lets a check fail and report in one statement.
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

    // Null covers a missing object, another kind of object and another element type alike; the
    // caller words the message.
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

    // `out` is assigned only after every check has passed. `field` and `l` serve the message
    // alone.
    bool List(const NrbfObject* obj, const char* field, size_t l, engine::Int32List& out) {
        auto where = [&] { return std::string(field) + "[" + std::to_string(l) + "]"; };
        if (!obj || obj->kind != NrbfObject::Kind::Class) return Fail(where() + " is not a list");
        const NrbfObject* items = Int32Array(obj->Member("_items"));
        const NrbfValue* size = obj->Member("_size");
        const NrbfValue* version = obj->Member("_version");
        if (!items || !size || !size->IsInt32() || !version || !version->IsInt32()) {
            return Fail(where() + " is not a list of integers");
        }
        // The same bounds as in ReadKnownShape. A failure reads, for example, "smallhint[2] claims
        // 5 elements in an array of 4".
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
            // Stops at the first bad list, leaving earlier entries of `out` filled; FromGraph then
            // drops the whole record.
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
        // The class name is added only for a root that is a class object.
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
