// The codes of the .NET binary serialisation format (MS-NRBF) and the plain records a read
// stream becomes. NrbfReader produces them, NrbfGraph holds them, NrbfWriter writes the codes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NrbfRecord : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class NrbfBinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfPrimitive : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Bytes one value of a fixed-size primitive takes in the stream; 0 for Char, Decimal and String
// (variable) and for codes that are no primitive.
int NrbfPrimitiveSize(NrbfPrimitive type);

// One member value or array element: null, a primitive (its bits, little-endian as stored, in
// `bits`), or a reference to the object with id `ref` (strings and nested records included).
struct NrbfValue {
    enum class Kind : uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    NrbfPrimitive type = NrbfPrimitive::None;
    int32_t ref = 0;
    uint64_t bits = 0;

    bool IsNull() const { return kind == Kind::Null; }
    bool IsInt32() const { return kind == Kind::Primitive && type == NrbfPrimitive::Int32; }
    bool IsBoolean() const { return kind == Kind::Primitive && type == NrbfPrimitive::Boolean; }
    int32_t AsInt32() const { return int32_t(uint32_t(bits)); }
    bool AsBoolean() const { return bits != 0; }
};

// A class's metadata, shared by every object that refers to it through ClassWithId.
struct NrbfClassInfo {
    std::string name;
    int32_t libraryId = 0;  // 0 for system classes
    std::vector<std::string> memberNames;
    // Member types; empty when the record had none (ClassWithMembers, SystemClassWithMembers).
    std::vector<NrbfBinaryType> memberTypes;
    std::vector<NrbfPrimitive> memberPrimitives;
    std::vector<std::string> memberTypeNames;
};

struct NrbfObject {
    enum class Kind : uint8_t { Class, PrimitiveArray, ObjectArray, String };
    Kind kind = Kind::Class;
    int32_t id = 0;
    // Class: its metadata; values are the members in declared order.
    std::shared_ptr<const NrbfClassInfo> classInfo;
    // ObjectArray: the elements. Class: the member values.
    std::vector<NrbfValue> values;
    // PrimitiveArray: element type and the raw little-endian bytes of its elements.
    NrbfPrimitive arrayType = NrbfPrimitive::None;
    // String: its UTF-8 text. PrimitiveArray: the raw element bytes. ObjectArray: the element
    // type name, when the array said one.
    std::string bytes;

    // Class: the value of the member called `name`, or nothing.
    const NrbfValue* Member(std::string_view name) const;
    const std::string& ClassName() const;
    // PrimitiveArray of Int32: its elements; an empty vector for anything else.
    std::vector<int32_t> Int32Elements() const;
    int32_t Length() const;
};

}  // namespace engine
