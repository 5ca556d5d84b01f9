// The save record in its file form: the ten fields of SaveValue in the file's own order, and
// the conversion to and from the MS-NRBF stream the .NET serialiser writes for it. SavesXMLLogic
// writes and reads it; the quorna-save tool uses it to look into and make save files.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/Int32List.h"

class SaveValue;
namespace engine {
class NrbfGraph;
}

class SavesValuesData {
public:
    using List = engine::Int32List;
    using Lists = std::array<List, 7>;

    // The library (code module) the record's class is said to live in, and the runtime's names
    // of its list type and of an array of it.
    static constexpr std::string_view kLibraryName =
        "Quorna, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view kListTypeName =
        "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
        "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
    static constexpr std::string_view kListArrayTypeName =
        "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
        "Culture=neutral, PublicKeyToken=b77a5c561934e089]][]";

    SavesValuesData() = default;
    // Copies the ten fields by name.
    explicit SavesValuesData(const SaveValue& saveVal);

    // The stream the .NET serialiser writes for this record, byte for byte: objects numbered in
    // the order it meets them, lists that never held an element sharing one empty array.
    std::vector<uint8_t> Serialize() const;
    // The record of a stream, found by class and member names. Nothing, with the reason in
    // `error`, when the stream is damaged or holds something else.
    static std::optional<SavesValuesData> Deserialize(std::span<const uint8_t> bytes,
                                                      std::string& error);
    // The record of a stream laid out exactly as Serialize lays it out (values and backing
    // array ids aside), read without building a graph; nothing for any other stream, which
    // Deserialize then reads the general way. Whatever it reads, the general way reads the same.
    static std::optional<SavesValuesData> ReadKnownShape(std::span<const uint8_t> bytes);
    static std::optional<SavesValuesData> FromGraph(const engine::NrbfGraph& graph,
                                                    std::string& error);

    bool operator==(const SavesValuesData&) const = default;

    int lanindex = -1;
    int coins = 210;
    bool sound = true;
    bool rate = false;
    std::array<int, 7> progress_ended_levels{};
    std::array<int, 7> etap{};
    Lists indexSolvedWords;
    Lists smallhint;
    Lists dopsmall;
    Lists bighint;
};
