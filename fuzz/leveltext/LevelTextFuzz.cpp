// Feeds arbitrary bytes to the level word reader, as a stored (scrambled) word file and as a plain
// one scrambled here, in every language, and slices every word it reads: nothing may crash, and
// a word's slices must put the word together again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Scripts/CreateButtonWithText.h"
#include "Scripts/StartOperation.h"
#include "Scripts/Translation.h"
#include "engine/core/Log.h"

namespace {

void ReadInEveryLanguage(engine::TextAssetPtr file) {
    Translation::text_asset = {file, file};
    for (int language = 0; language < 7; ++language) {
        Translation::languageindex = language;
        CreateButtonWithText board;
        board.LoadTextFromREesources(Translation::langKey[size_t(language)]);
        for (const engine::String16& word : board.textingame) {
            engine::String16 whole;
            for (const engine::String16& slice : CreateButtonWithText::SliceWords(word, -1)) {
                if (slice.empty() || slice.size() > 2) std::abort();
                whole += slice;
            }
            if (whole != word) std::abort();
        }
    }
    Translation::text_asset.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto stored = std::make_shared<engine::TextAsset>();
    stored->name = "11";
    stored->bytes = bytes;
    ReadInEveryLanguage(stored);
    auto plain = std::make_shared<engine::TextAsset>();
    plain->name = "11";
    plain->bytes = engine::Utf16ToUtf8(
        StartOperation::Preobras(engine::Utf8ToUtf16(bytes), StartOperation::kKey));
    ReadInEveryLanguage(plain);
    return 0;
}
