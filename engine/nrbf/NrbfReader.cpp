/*
 * Turns an MS-NRBF byte stream into an NrbfGraph, or into an error text. Run takes the top-level
 * records; ReadObject, ReadClass, Members, Elements and ValueRecord call one another for those
 * nested inside. All of them share one read position, checked against the input by Need, and one
 * memory budget, counted by Charge. References are stored as bare ids while reading, and Check
 * resolves them after the end record. The first problem throws a ReadError, which Read turns into
 * the result's error.
 */
#include "engine/nrbf/NrbfReader.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

// A type of its own, so that Read can tell bad input from other exceptions.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Inline records (structs, strings, nested arrays) nest; a stream that nests deeper than any
// real object graph does is refused before the stack suffers.
constexpr int kMaxDepth = 64;

// One pass over one input. The bytes are viewed, not copied, and Run moves the graph out, so a
// Parser is used once and must not outlive its input.
class Parser {
public:
    explicit Parser(std::span<const uint8_t> in)
        : in_(in), budget_(NrbfReader::MemoryBudget(in.size())) {
        // The smallest object record takes 6 bytes; a typical stream has one every 20 or more.
        graph_.index.reserve(in.size() / 24 + 8);
    }

    NrbfGraph Run() {
        if (U8() != uint8_t(NrbfRecord::SerializedStreamHeader)) {
            Fail(0, "the stream does not start with a serialisation header");
        }
        graph_.rootId = I32();
        I32();  // header id
        int32_t major = I32(), minor = I32();
        // The header is one byte and four integers, 17 bytes in all, so pos_ - 8 points at byte 9,
        // where the major version starts.
        if (major != 1 || minor != 0) Fail(pos_ - 8, "unsupported format version");
        while (true) {
            // Taken before the type byte is read, so an error names the byte at which the record
            // begins.
            size_t at = pos_;
            auto rec = Record(U8());
            // Reading stops here; bytes after the end record are not looked at.
            if (rec == NrbfRecord::MessageEnd) break;
            if (rec == NrbfRecord::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            if (!IsObjectRecord(rec)) Fail(at, "a value record stands outside any object");
            ReadObject(rec, at, 0);
        }
        // Has to wait for the last record, since a reference may point to an object that comes
        // later in the stream.
        Check();
        return std::move(graph_);
    }

private:
    [[noreturn]] void Fail(size_t at, const std::string& what) {
        throw ReadError("at byte " + std::to_string(at) + ": " + what);
    }

    void Need(size_t n) {
        // Written as a subtraction because pos_ + n could overflow; pos_ never passes the end, so
        // the difference cannot go below zero.
        if (n > in_.size() - pos_) Fail(pos_, "the stream ends early (truncated)");
    }

    void Charge(size_t bytes) {
        // used_ never exceeds budget_, so this subtraction cannot wrap either. The charge comes
        // before the memory is taken, and a false size is refused without allocating.
        if (bytes > budget_ - used_) {
            Fail(pos_, "the stream claims more data than it holds");
        }
        used_ += bytes;
    }

    uint8_t U8() {
        Need(1);
        return in_[pos_++];
    }

    int32_t I32() {
        Need(4);
        // Little-endian, whatever the machine: the bytes 2C 01 00 00 give 300.
        uint32_t v = uint32_t(in_[pos_]) | uint32_t(in_[pos_ + 1]) << 8 |
                     uint32_t(in_[pos_ + 2]) << 16 | uint32_t(in_[pos_ + 3]) << 24;
        pos_ += 4;
        return int32_t(v);
    }

    // Reads a length that must not be negative, so callers can turn it into a size_t without it
    // becoming huge.
    int32_t Count(const char* what) {
        size_t at = pos_;
        int32_t n = I32();
        if (n < 0) Fail(at, std::string("negative ") + what);
        return n;
    }

    std::string String() {
        size_t at = pos_;
        uint32_t length = 0;
        // The length comes in groups of 7 bits, lowest first, and a set top bit says that another
        // byte follows. AC 02 gives 44 + 2 * 128 = 300.
        for (int shift = 0;; shift += 7) {
            // Shift 28 belongs to the fifth byte; a sixth is refused.
            if (shift > 28) Fail(at, "string length prefix is too long");
            uint8_t b = U8();
            length |= uint32_t(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > 0x7fffffff) Fail(at, "string length out of range");
        // Checked before the string is made, so a false length costs no memory.
        Need(length);
        Charge(length);
        std::string s(reinterpret_cast<const char*>(in_.data() + pos_), length);
        pos_ += length;
        return s;
    }

    // The records that define an object with an id, and so the ones ReadObject can take. Run and
    // ValueRecord both ask here before they call it.
    static bool IsObjectRecord(NrbfRecord r) {
        switch (r) {
            case NrbfRecord::ClassWithId:
            case NrbfRecord::SystemClassWithMembers:
            case NrbfRecord::ClassWithMembers:
            case NrbfRecord::SystemClassWithMembersAndTypes:
            case NrbfRecord::ClassWithMembersAndTypes:
            case NrbfRecord::BinaryObjectString:
            case NrbfRecord::BinaryArray:
            case NrbfRecord::ArraySinglePrimitive:
            case NrbfRecord::ArraySingleObject:
            case NrbfRecord::ArraySingleString:
                return true;
            default:
                return false;
        }
    }

    NrbfRecord Record(uint8_t code) {
        // Only the range is tested; whether the record may stand at this place is for the caller
        // to decide.
        if (code > uint8_t(NrbfRecord::ArraySingleString)) {
            Fail(pos_ - 1, "unknown record type " + std::to_string(code));
        }
        return NrbfRecord(code);
    }

    void ReadLibrary() {
        size_t at = pos_;
        int32_t id = I32();
        std::string name = String();
        // A flat charge on top of the name's bytes, so that many libraries with empty names still
        // use up the budget.
        Charge(64);
        if (libraryIds_.count(id)) Fail(at, "library id " + std::to_string(id) + " appears twice");
        libraryIds_.insert(id);
        graph_.libraries.emplace_back(id, std::move(name));
    }

    // Adds an empty object and its index entry. The reference returned stays good while nested
    // records add more objects, because the deque does not move its elements when it grows at the
    // end. Repeated ids are let through here and found by Check.
    NrbfObject& NewObject(int32_t id, size_t at, NrbfObject::Kind kind) {
        if (id == 0) Fail(at, "object id 0");
        Charge(sizeof(NrbfObject) + 64);
        // The size before the object is added is the position it will have.
        graph_.index.emplace_back(id, int32_t(graph_.objects.size()));
        NrbfObject& obj = graph_.objects.emplace_back();
        obj.id = id;
        obj.kind = kind;
        return obj;
    }

    NrbfPrimitive PrimitiveCode() {
        size_t at = pos_;
        uint8_t code = U8();
        // 0 and 4 lie within the range but name no type.
        if (code == 0 || code == 4 || code > uint8_t(NrbfPrimitive::String)) {
            Fail(at, "unknown primitive type " + std::to_string(code));
        }
        return NrbfPrimitive(code);
    }

    // Reads a value that stands bare in the stream, its type known from elsewhere. The result is
    // raw bits: an Int16 of -1 arrives as 0xFFFF, without sign extension, and the user of the
    // value has to interpret it by its type.
    NrbfValue Primitive(NrbfPrimitive type) {
        NrbfValue v;
        v.kind = NrbfValue::Kind::Primitive;
        v.type = type;
        size_t at = pos_;
        if (type == NrbfPrimitive::Char) {
            // One UTF-8 encoded character; kept as its code point.
            uint8_t lead = U8();
            // The lead byte tells how many bytes follow; 0x80 to 0xbf can only continue a
            // character and cannot start one.
            int extra = lead < 0x80    ? 0
                        : lead >= 0xf0 ? 3
                        : lead >= 0xe0 ? 2
                        : lead >= 0xc0 ? 1
                                       : -1;
            if (extra < 0) Fail(at, "bad UTF-8 in a Char");
            // The mask keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. E2 82
            // AC starts with 2, becomes 0x82 and ends as 0x20AC.
            uint32_t cp = extra == 0 ? lead : lead & (0x3f >> extra);
            for (int i = 0; i < extra; ++i) cp = cp << 6 | (U8() & 0x3f);
            v.bits = cp;
            return v;
        }
        // A size of 0 marks a type that this reader does not take as a bare value.
        int size = NrbfPrimitiveSize(type);
        if (size == 0)
            Fail(at, "primitive type " + std::to_string(int(type)) + " is not supported");
        Need(size_t(size));
        for (int i = 0; i < size; ++i) v.bits |= uint64_t(in_[pos_ + size_t(i)]) << (8 * i);
        pos_ += size_t(size);
        return v;
    }

    // Additional type information of one member or array element type.
    void TypeInfo(NrbfBinaryType type, NrbfPrimitive& prim, std::string& typeName) {
        // Only these kinds carry more data. It must be consumed even where it is not kept, as with
        // the library id, or the next read would start in the wrong place.
        switch (type) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                prim = PrimitiveCode();
                break;
            case NrbfBinaryType::SystemClass:
                typeName = String();
                break;
            case NrbfBinaryType::Class:
                typeName = String();
                I32();  // library id
                break;
            default:
                break;
        }
    }

    NrbfBinaryType BinaryType() {
        size_t at = pos_;
        uint8_t code = U8();
        if (code > uint8_t(NrbfBinaryType::PrimitiveArray)) {
            Fail(at, "unknown member type " + std::to_string(code));
        }
        return NrbfBinaryType(code);
    }

    // A member value or array element written as a record of its own.
    NrbfValue ValueRecord(int depth, bool inArray, int32_t* nullRun) {
        // Goes round again only after a library record, which is not a value itself.
        while (true) {
            size_t at = pos_;
            auto rec = Record(U8());
            NrbfValue v;
            switch (rec) {
                case NrbfRecord::BinaryLibrary:
                    // A library comes right before the first record that needs it.
                    ReadLibrary();
                    continue;
                case NrbfRecord::ObjectNull:
                    // A value left as it was made stands for null.
                    return v;
                case NrbfRecord::MemberReference:
                    v.kind = NrbfValue::Kind::Reference;
                    // The id is not looked up yet, as its object may still be to come; FindCycles
                    // reports one that never appears.
                    v.ref = I32();
                    return v;
                case NrbfRecord::MemberPrimitiveTyped:
                    return Primitive(PrimitiveCode());
                case NrbfRecord::ObjectNullMultiple256:
                case NrbfRecord::ObjectNullMultiple: {
                    // Members passes no nullRun, so this test also keeps the write below from
                    // going through a null pointer.
                    if (!inArray) Fail(at, "a run of nulls outside an array");
                    int32_t n = rec == NrbfRecord::ObjectNullMultiple256 ? U8() : Count("null run");
                    // Each value record has to fill at least one slot, and a run of 0 would fill
                    // none.
                    if (n == 0) Fail(at, "an empty run of nulls");
                    *nullRun = n;
                    return v;
                }
                default:
                    if (!IsObjectRecord(rec)) Fail(at, "a misplaced record");
                    v.kind = NrbfValue::Kind::Reference;
                    // A nested object goes into the graph like any other, and the slot gets its
                    // id, so inline and referenced objects look alike to whoever walks the graph.
                    v.ref = ReadObject(rec, at, depth + 1);
                    return v;
            }
        }
    }

    // Reads one value for each member, in the order of the class's names. `obj` is already in the
    // graph while nested objects are added behind it.
    void Members(NrbfObject& obj, int depth) {
        const auto& info = *obj.classInfo;
        size_t n = info.memberNames.size();
        // Needed although the names were charged once: a ClassWithId record is only a few bytes
        // long but brings a value for each member of the class it reuses.
        Charge(n * sizeof(NrbfValue));
        obj.values.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            // Only members declared primitive stand bare. Without type information every member
            // comes as a record that names its own type.
            if (!info.memberTypes.empty() && info.memberTypes[i] == NrbfBinaryType::Primitive) {
                obj.values.push_back(Primitive(info.memberPrimitives[i]));
            } else {
                obj.values.push_back(ValueRecord(depth, false, nullptr));
            }
        }
    }

    int32_t ReadClass(NrbfRecord rec, size_t at, int depth) {
        int32_t id = I32();
        std::shared_ptr<const NrbfClassInfo> info;
        // The short form: the layout is taken over from an earlier class record, named by that
        // record's object id, and both objects share one NrbfClassInfo.
        if (rec == NrbfRecord::ClassWithId) {
            size_t metaAt = pos_;
            int32_t metadataId = I32();
            auto it = classes_.find(metadataId);
            if (it == classes_.end()) {
                Fail(metaAt, "class metadata " + std::to_string(metadataId) + " is not defined");
            }
            info = it->second;
        } else {
            auto fresh = std::make_shared<NrbfClassInfo>();
            fresh->name = String();
            int32_t count = Count("member count");
            // Each member needs at least one byte of name in the stream.
            Need(size_t(count));
            Charge(size_t(count) * (sizeof(std::string) * 2 + 2));
            fresh->memberNames.reserve(size_t(count));
            for (int32_t i = 0; i < count; ++i) fresh->memberNames.push_back(String());
            bool typed = rec == NrbfRecord::SystemClassWithMembersAndTypes ||
                         rec == NrbfRecord::ClassWithMembersAndTypes;
            if (typed) {
                fresh->memberTypes.reserve(size_t(count));
                // All type codes come first and their additional information follows in a second
                // run, so the two loops cannot be merged.
                for (int32_t i = 0; i < count; ++i) fresh->memberTypes.push_back(BinaryType());
                // Filled for every member, so the three type lists can be indexed alike; members
                // that are not primitive keep None.
                fresh->memberPrimitives.assign(size_t(count), NrbfPrimitive::None);
                fresh->memberTypeNames.resize(size_t(count));
                for (size_t i = 0; i < size_t(count); ++i) {
                    TypeInfo(fresh->memberTypes[i], fresh->memberPrimitives[i],
                             fresh->memberTypeNames[i]);
                }
            }
            if (rec == NrbfRecord::ClassWithMembers ||
                rec == NrbfRecord::ClassWithMembersAndTypes) {
                size_t libAt = pos_;
                fresh->libraryId = I32();
                // A library has to be read before the class that names it.
                if (!libraryIds_.count(fresh->libraryId)) {
                    Fail(libAt, "library " + std::to_string(fresh->libraryId) + " is not defined");
                }
            }
            info = fresh;
            // Entered before the members are read, so that an object nested in this one can
            // already reuse the layout, as the next node of a chain does.
            classes_.emplace(id, info);
        }
        // Added before its members, so an outer object stands ahead of the ones nested in it.
        NrbfObject& obj = NewObject(id, at, NrbfObject::Kind::Class);
        obj.classInfo = info;
        Members(obj, depth);
        return id;
    }

    void Elements(NrbfObject& obj, int32_t length, int depth, bool primitive, NrbfPrimitive prim) {
        // The claim is checked before the elements are made: a run of nulls lets few bytes
        // stand for many elements, so the input size alone does not bound it.
        Charge(size_t(length) * sizeof(NrbfValue));
        obj.values.reserve(size_t(length));
        while (obj.values.size() < size_t(length)) {
            if (primitive) {
                obj.values.push_back(Primitive(prim));
                continue;
            }
            size_t at = pos_;
            // Stays 1 unless ValueRecord meets a run of nulls and overwrites it.
            int32_t run = 1;
            NrbfValue v = ValueRecord(depth, true, &run);
            // With length 5 and 2 elements filled, a run of 3 just fits and a run of 4 is refused.
            // This keeps the values at exactly the length claimed.
            if (size_t(run) > size_t(length) - obj.values.size()) {
                Fail(at, "a run of nulls goes past the end of its array");
            }
            // Puts in the one value, or the null as many times as the run says.
            obj.values.insert(obj.values.end(), size_t(run), v);
        }
    }

    // Reads the rest of an object record whose type byte is already taken, adds the object to the
    // graph and returns its id. `at` is where the record began and serves for error messages.
    int32_t ReadObject(NrbfRecord rec, size_t at, int depth) {
        // Top-level records have depth 0 and each nesting adds 1, so depth 64 is still read and 65
        // is refused.
        if (depth > kMaxDepth) Fail(at, "records nest too deeply");
        switch (rec) {
            case NrbfRecord::BinaryObjectString: {
                int32_t id = I32();
                std::string text = String();
                NrbfObject& obj = NewObject(id, at, NrbfObject::Kind::String);
                obj.bytes = std::move(text);
                return id;
            }
            case NrbfRecord::ArraySinglePrimitive: {
                int32_t id = I32();
                int32_t length = Count("array length");
                NrbfPrimitive prim = PrimitiveCode();
                int size = NrbfPrimitiveSize(prim);
                if (size == 0) Fail(at, "primitive arrays of this type are not supported");
                size_t bytes = size_t(length) * size_t(size);
                // The elements stand bare and have a fixed size, so the whole array can be checked
                // at once.
                Need(bytes);
                Charge(bytes);
                NrbfObject& obj = NewObject(id, at, NrbfObject::Kind::PrimitiveArray);
                obj.arrayType = prim;
                // Kept as the stream's raw bytes, not as values; arrayType tells how to read them.
                // FindCycles thus has nothing to walk in such an array.
                obj.bytes.assign(reinterpret_cast<const char*>(in_.data() + pos_), bytes);
                pos_ += bytes;
                return id;
            }
            case NrbfRecord::ArraySingleObject:
            case NrbfRecord::ArraySingleString: {
                int32_t id = I32();
                int32_t length = Count("array length");
                NrbfObject& obj = NewObject(id, at, NrbfObject::Kind::ObjectArray);
                Elements(obj, length, depth, false, NrbfPrimitive::None);
                return id;
            }
            case NrbfRecord::BinaryArray:
                return ReadBinaryArray(at, depth);
            default:
                return ReadClass(rec, at, depth);
        }
    }

    int32_t ReadBinaryArray(size_t at, int depth) {
        int32_t id = I32();
        uint8_t shape = U8();
        int32_t rank = I32();
        // Single and jagged arrays of rank 1 are what a list-of-lists graph holds.
        if ((shape != 0 && shape != 1) || rank != 1) {
            Fail(at, "only single-dimension arrays are supported");
        }
        // With rank 1 and these two shapes there is a single length and no lower bound to read.
        int32_t length = Count("array length");
        NrbfBinaryType type = BinaryType();
        NrbfPrimitive prim = NrbfPrimitive::None;
        std::string typeName;
        TypeInfo(type, prim, typeName);
        bool primitive = type == NrbfBinaryType::Primitive;
        if (primitive) {
            int size = NrbfPrimitiveSize(prim);
            if (size == 0) Fail(at, "primitive arrays of this type are not supported");
            // Only possible for bare elements. Others may be covered by a run of nulls, so their
            // number says little about the bytes to come.
            Need(size_t(length) * size_t(size));
        }
        NrbfObject& obj = NewObject(id, at, NrbfObject::Kind::ObjectArray);
        // For this kind of object, bytes holds the name of the element type, empty if the type has
        // none.
        obj.bytes = std::move(typeName);
        obj.arrayType = prim;
        Elements(obj, length, depth, primitive, prim);
        return id;
    }

    // The checks that need the whole graph. Their order matters: sorting brings equal ids together
    // for the duplicate test, and the root lookup and FindCycles search the sorted index.
    void Check() {
        auto& index = graph_.index;
        // Writers number objects as they meet them, so the index is usually in order already.
        if (!std::is_sorted(index.begin(), index.end())) std::sort(index.begin(), index.end());
        auto twice =
            std::adjacent_find(index.begin(), index.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; });
        if (twice != index.end()) {
            throw ReadError("object id " + std::to_string(twice->first) + " appears twice");
        }
        if (!graph_.Find(graph_.rootId)) {
            Fail(pos_, "the root object " + std::to_string(graph_.rootId) + " is missing");
        }
        FindCycles();
    }

    // Iterative depth-first walk: a hostile stream may chain many references.
    void FindCycles() {
        // kNew is not reached yet, kOpen lies on the path being walked, and kDone has been walked
        // with everything below it.
        enum : uint8_t { kNew, kOpen, kDone };
        std::vector<uint8_t> state(graph_.objects.size(), kNew);
        // The object is kept with its frame: indexing the deque on every step costs more than
        // the walk itself.
        struct Frame {
            int32_t at;
            const NrbfObject* obj;
            size_t next;
        };
        std::vector<Frame> stack;
        // Starts from every object, not just the root, so references in objects the root does not
        // reach are checked too.
        for (int32_t start = 0; start < int32_t(graph_.objects.size()); ++start) {
            if (state[size_t(start)] != kNew) continue;
            state[size_t(start)] = kOpen;
            stack.push_back({start, &graph_.objects[size_t(start)], 0});
            while (!stack.empty()) {
                Frame& f = stack.back();
                const NrbfObject& obj = *f.obj;
                if (f.next == obj.values.size()) {
                    state[size_t(f.at)] = kDone;
                    stack.pop_back();
                    continue;
                }
                // The position moves on before a target is pushed, so the walk resumes with the
                // next value when it comes back to this frame.
                const NrbfValue& v = obj.values[f.next++];
                if (v.kind != NrbfValue::Kind::Reference) continue;
                int32_t target = graph_.IndexOf(v.ref);
                if (target < 0) {
                    throw ReadError("object " + std::to_string(obj.id) +
                                    " refers to missing object " + std::to_string(v.ref));
                }
                uint8_t& s = state[size_t(target)];
                // The target is still on the current path, as with A to B to A or an object that
                // refers to itself. One that is kDone may be referred to again, so shared objects
                // are allowed.
                if (s == kOpen) {
                    throw ReadError("object " + std::to_string(v.ref) +
                                    " refers back to itself through a cycle of references");
                }
                if (s == kNew) {
                    s = kOpen;
                    // The push may move the stack's frames, so f must not be used after it.
                    stack.push_back({target, &graph_.objects[size_t(target)], 0});
                }
            }
        }
    }

    std::span<const uint8_t> in_;
    size_t pos_ = 0;
    size_t budget_;
    size_t used_ = 0;
    NrbfGraph graph_;
    // Class layouts by the id of the object whose record spelled them out; objects made from a
    // ClassWithId record are not entered.
    std::unordered_map<int32_t, std::shared_ptr<const NrbfClassInfo>> classes_;
    std::unordered_set<int32_t> libraryIds_;
};

}  // namespace

NrbfReadResult NrbfReader::Read(std::span<const uint8_t> input) {
    NrbfReadResult result;
    try {
        // The graph is assigned only when Run returns, so after an error the result keeps its
        // empty graph.
        result.graph = Parser(input).Run();
    } catch (const ReadError& e) {
        result.error = e.what();
    } catch (const std::bad_alloc&) {
        result.error = "out of memory";
    }
    return result;
}

}  // namespace engine
