// Writes MS-NRBF records one after another into a byte buffer. It knows the record layouts, not
// the object graph: the caller (the save file writer) decides the record order and the ids, the
// way the .NET serialiser would number them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/nrbf/NrbfTypes.h"

namespace engine {

class NrbfWriter {
public:
    // One member of a class record with member types.
    struct Member {
        std::string_view name;
        NrbfBinaryType type = NrbfBinaryType::Primitive;
        NrbfPrimitive primitive = NrbfPrimitive::None;  // Primitive and PrimitiveArray
        std::string_view typeName;                      // SystemClass and Class
        int32_t libraryId = 0;                          // Class
    };

    void Header(int32_t rootId, int32_t headerId = -1);
    void Library(int32_t libraryId, std::string_view name);
    void ClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                  std::span<const Member> members, int32_t libraryId);
    void SystemClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                        std::span<const Member> members);
    void ClassWithId(int32_t objectId, int32_t metadataId);
    // A one-dimensional array whose elements follow as records (references, nulls, ...).
    void BinaryArray(int32_t objectId, int32_t length, NrbfBinaryType elementType,
                     std::string_view elementTypeName, int32_t libraryId = 0);
    void ArraySinglePrimitive(int32_t objectId, std::span<const int32_t> values);
    void String(int32_t objectId, std::string_view text);
    void MemberReference(int32_t idRef);
    void ObjectNull();
    void MessageEnd();

    // Bytes laid out already, such as a run of records kept from an earlier write.
    void Raw(std::span<const uint8_t> bytes) {
        out_.insert(out_.end(), bytes.begin(), bytes.end());
    }

    // Member values of primitive type, written bare after their class record.
    void Int32(int32_t value);
    void Boolean(bool value);

    const std::vector<uint8_t>& Bytes() const { return out_; }
    std::vector<uint8_t> Take() { return std::move(out_); }
    void Reserve(size_t bytes) { out_.reserve(bytes); }

private:
    void Code(uint8_t code) { out_.push_back(code); }
    void LengthPrefixed(std::string_view s);
    void Members(std::string_view name, std::span<const Member> members);

    std::vector<uint8_t> out_;
};

}  // namespace engine
