// Reads an MS-NRBF stream (the .NET binary serialiser's output) into an NrbfGraph. The input is
// untrusted: the save file reader and the save tool hand it whatever is on disk. Every length is
// checked against what is left before anything is allocated, and the memory the graph takes is
// held to a small multiple of the input, so a bad file ends in an error message, never a crash.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/nrbf/NrbfGraph.h"

namespace engine {

struct NrbfReadResult {
    std::optional<NrbfGraph> graph;
    // Why there is no graph: what is wrong and at which byte.
    std::string error;

    explicit operator bool() const { return graph.has_value(); }
};

class NrbfReader {
public:
    // The whole stream, header to MessageEnd; bytes after MessageEnd are ignored. Fails on
    // truncation, unknown or misplaced records, duplicate ids, references to missing ids,
    // reference cycles, and claims the input cannot back.
    static NrbfReadResult Read(std::span<const uint8_t> input);

    // The graph may take this many bytes of bookkeeping for an input of `inputSize` bytes.
    static size_t MemoryBudget(size_t inputSize) { return 2 * inputSize + 48 * 1024; }
};

}  // namespace engine
