/*
 * Appends each record to the end of one buffer, starting with its code byte and followed by its
 * fields. Integers go out as four little-endian bytes and text as a length and its bytes, through
 * two helpers that the record methods share. Nothing here checks the order of calls: a caller
 * begins with Header, follows a class or BinaryArray record with its values, and ends with
 * MessageEnd.
 */
#include "engine/nrbf/NrbfWriter.h"

namespace engine {

void NrbfWriter::Int32(int32_t value) {
    // Shifting the unsigned form gives the two's complement bytes, so -1 becomes FF FF FF FF.
    // Writing them one by one keeps the order the same on every host.
    uint32_t v = uint32_t(value);
    size_t at = out_.size();
    out_.resize(at + 4);
    uint8_t* p = out_.data() + at;
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

void NrbfWriter::Boolean(bool value) {
    out_.push_back(value ? 1 : 0);
}

void NrbfWriter::LengthPrefixed(std::string_view s) {
    uint32_t n = uint32_t(s.size());
    // The length goes out seven bits at a time, lowest first, with the top bit set while more
    // follow. 300 becomes AC 02: its low seven bits are 2C, marked with 80, and 300 >> 7 is 2. The
    // test comes last so that an empty string still writes its single 0 byte.
    do {
        uint8_t b = n & 0x7f;
        n >>= 7;
        out_.push_back(n ? uint8_t(b | 0x80) : b);
    } while (n);
    out_.insert(out_.end(), s.begin(), s.end());
}

void NrbfWriter::Header(int32_t rootId, int32_t headerId) {
    Code(uint8_t(NrbfRecord::SerializedStreamHeader));
    Int32(rootId);
    Int32(headerId);
    // The format version, major 1 and minor 0.
    Int32(1);
    Int32(0);
}

void NrbfWriter::Library(int32_t libraryId, std::string_view name) {
    Code(uint8_t(NrbfRecord::BinaryLibrary));
    Int32(libraryId);
    LengthPrefixed(name);
}

// The description is laid out in columns: all names, then all type codes, then the extra details.
// A reader pairs them by position, so the three loops must go through the members in the same
// order.
void NrbfWriter::Members(std::string_view name, std::span<const Member> members) {
    LengthPrefixed(name);
    Int32(int32_t(members.size()));
    for (const auto& m : members) LengthPrefixed(m.name);
    for (const auto& m : members) out_.push_back(uint8_t(m.type));
    for (const auto& m : members) {
        switch (m.type) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                out_.push_back(uint8_t(m.primitive));
                break;
            case NrbfBinaryType::SystemClass:
                LengthPrefixed(m.typeName);
                break;
            case NrbfBinaryType::Class:
                LengthPrefixed(m.typeName);
                Int32(m.libraryId);
                break;
            default:
                // The remaining types are fully described by their code, so they add no bytes
                // here.
                break;
        }
    }
}

void NrbfWriter::ClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                          std::span<const Member> members, int32_t libraryId) {
    Code(uint8_t(NrbfRecord::ClassWithMembersAndTypes));
    Int32(objectId);
    Members(name, members);
    // The library id follows the whole member description; the system class record below ends
    // without one. The member values come next, written by the caller in the order of members.
    Int32(libraryId);
}

void NrbfWriter::SystemClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                                std::span<const Member> members) {
    Code(uint8_t(NrbfRecord::SystemClassWithMembersAndTypes));
    Int32(objectId);
    Members(name, members);
}

// Reuses the names and types of the class record whose object id is metadataId, so just the values
// follow. That record has to be in the stream already.
void NrbfWriter::ClassWithId(int32_t objectId, int32_t metadataId) {
    Code(uint8_t(NrbfRecord::ClassWithId));
    Int32(objectId);
    Int32(metadataId);
}

void NrbfWriter::BinaryArray(int32_t objectId, int32_t length, NrbfBinaryType elementType,
                             std::string_view elementTypeName, int32_t libraryId) {
    Code(uint8_t(NrbfRecord::BinaryArray));
    Int32(objectId);
    out_.push_back(0);  // single
    Int32(1);           // rank
    // This is a promise about what the caller writes next: the element records must add up to
    // length.
    Int32(length);
    out_.push_back(uint8_t(elementType));
    if (elementType == NrbfBinaryType::SystemClass || elementType == NrbfBinaryType::Class) {
        LengthPrefixed(elementTypeName);
    }
    if (elementType == NrbfBinaryType::Class) Int32(libraryId);
}

void NrbfWriter::ArraySinglePrimitive(int32_t objectId, std::span<const int32_t> values) {
    Code(uint8_t(NrbfRecord::ArraySinglePrimitive));
    Int32(objectId);
    Int32(int32_t(values.size()));
    out_.push_back(uint8_t(NrbfPrimitive::Int32));
    size_t at = out_.size();
    // Grows the buffer once and then fills it in place; at starts at the old end and finishes at
    // the new one. Three values add 12 bytes. The elements are bare, with no record code of their
    // own.
    out_.resize(at + 4 * values.size());
    for (int32_t v : values) {
        uint32_t u = uint32_t(v);
        out_[at++] = uint8_t(u);
        out_[at++] = uint8_t(u >> 8);
        out_[at++] = uint8_t(u >> 16);
        out_[at++] = uint8_t(u >> 24);
    }
}

void NrbfWriter::String(int32_t objectId, std::string_view text) {
    Code(uint8_t(NrbfRecord::BinaryObjectString));
    Int32(objectId);
    LengthPrefixed(text);
}

void NrbfWriter::MemberReference(int32_t idRef) {
    Code(uint8_t(NrbfRecord::MemberReference));
    Int32(idRef);
}

void NrbfWriter::ObjectNull() {
    Code(uint8_t(NrbfRecord::ObjectNull));
}

void NrbfWriter::MessageEnd() {
    Code(uint8_t(NrbfRecord::MessageEnd));
}

}  // namespace engine
