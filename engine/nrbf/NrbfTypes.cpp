/*
 * Gives the sizes of primitive values and reads the contents of a parsed object. An object's kind
 * decides which of its fields hold data, so each accessor tests the kind first and gives an empty
 * result on a mismatch.
 */
#include "engine/nrbf/NrbfTypes.h"

#include <cstring>

namespace engine {

int NrbfPrimitiveSize(NrbfPrimitive type) {
    switch (type) {
        case NrbfPrimitive::Boolean:
        case NrbfPrimitive::Byte:
        case NrbfPrimitive::SByte:
            return 1;
        case NrbfPrimitive::Int16:
        case NrbfPrimitive::UInt16:
            return 2;
        case NrbfPrimitive::Int32:
        case NrbfPrimitive::UInt32:
        case NrbfPrimitive::Single:
            return 4;
        case NrbfPrimitive::Int64:
        case NrbfPrimitive::UInt64:
        case NrbfPrimitive::Double:
        case NrbfPrimitive::TimeSpan:
        case NrbfPrimitive::DateTime:
            return 8;
        default:
            // Codes without a fixed size land here too; Length tests for this 0 before it divides.
            return 0;
    }
}

const NrbfValue* NrbfObject::Member(std::string_view name) const {
    if (kind != Kind::Class || !classInfo) return nullptr;
    const auto& names = classInfo->memberNames;
    // Names and values are matched by position, so the loop stops at the shorter list. The pointer
    // returned points into values and lasts until that vector changes.
    for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
        if (names[i] == name) return &values[i];
    }
    return nullptr;
}

const std::string& NrbfObject::ClassName() const {
    // The function returns a reference, so the fallback must outlive the call.
    static const std::string none;
    return kind == Kind::Class && classInfo ? classInfo->name : none;
}

std::vector<int32_t> NrbfObject::Int32Elements() const {
    std::vector<int32_t> out;
    if (kind != Kind::PrimitiveArray || arrayType != NrbfPrimitive::Int32) return out;
    // Leftover bytes that do not fill an element are dropped: 10 bytes give 2 elements.
    out.resize(bytes.size() / 4);
    for (size_t i = 0; i < out.size(); ++i) {
        // Read as unsigned so a byte of 0x80 or more is not sign-extended. Bytes 2C 01 00 00 give
        // 0x2C + 0x100 = 300 on a host of either byte order.
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * i;
        out[i] = int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                         uint32_t(p[3]) << 24);
    }
    return out;
}

int32_t NrbfObject::Length() const {
    switch (kind) {
        case Kind::ObjectArray:
            return int32_t(values.size());
        case Kind::PrimitiveArray: {
            int size = NrbfPrimitiveSize(arrayType);
            // Six bytes of Int16 make 6 / 2 = 3 elements.
            return size ? int32_t(bytes.size() / size_t(size)) : 0;
        }
        default:
            return 0;
    }
}

}  // namespace engine
