// Feeds arbitrary bytes to the MS-NRBF reader and to the save record built on it: whatever the
// input, they must answer with a record or an error, within the reader's memory budget.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "Scripts/Saves/SaveValueCheck.h"
#include "Scripts/Saves/SavesValuesData.h"
#include "engine/nrbf/NrbfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> in(data, size);
    auto read = engine::NrbfReader::Read(in);
    if (!read && read.error.empty()) std::abort();
    // The shortcut for the written layout reads nothing the general way reads otherwise.
    if (auto known = SavesValuesData::ReadKnownShape(in)) {
        std::string error;
        auto general = read ? SavesValuesData::FromGraph(*read.graph, error) : std::nullopt;
        if (!general || !(*general == *known)) std::abort();
    }
    if (read) {
        std::string error;
        auto record = SavesValuesData::FromGraph(*read.graph, error);
        // A record read back must write and read again to itself.
        if (record) {
            auto bytes = record->Serialize();
            auto again = SavesValuesData::Deserialize(bytes, error);
            if (!again || !(*again == *record)) std::abort();
            // Mended once, a record needs no more mending.
            SaveValueCheck::Mend(*record);
            if (!SaveValueCheck::Mend(*record).empty()) std::abort();
        }
    }
    return 0;
}
