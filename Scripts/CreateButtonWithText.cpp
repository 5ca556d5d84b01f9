#include "Scripts/CreateButtonWithText.h"

#include <algorithm>

#include "Scripts/StartOperation.h"
#include "Scripts/Translation.h"

using engine::String16;

void CreateButtonWithText::LoadTextFromREesources(const String16& langkey) {
    if (Translation::languageindex < 0 || Translation::languageindex >= 7) return;
    const String16& longKey = Translation::langKey2[size_t(Translation::languageindex)];
    for (const auto& asset : Translation::text_asset) {
        if (!asset) continue;
        String16 text = StartOperation::Preobras(asset->Text(), StartOperation::kKey);
        std::vector<String16> parts = engine::Split(text, u'\n');
        // Six parts or fewer: the file's lines end in CR alone.
        if (parts.size() <= 6) parts = engine::Split(text, u'\r');
        for (String16& part : parts) {
            if (engine::Contains(part, langkey)) {
                part = engine::Trim(engine::RemoveAll(part, langkey));
                textingame.push_back(part);
            }
            if (engine::Contains(part, longKey)) {
                part = engine::Trim(engine::RemoveAll(part, longKey));
                textingame.push_back(part);
            }
        }
    }
}

std::vector<String16> CreateButtonWithText::SliceWords(const String16& words, int getindex) {
    std::vector<String16> slices;
    const size_t n = words.size();
    size_t s = getindex == -1 ? 0 : size_t(std::max(getindex, 0));
    const bool odd = !IsNumberChetnoe(words);
    for (; s < n; s += 2) {
        slices.push_back(odd && s == n - 1 ? words.substr(s, 1) : words.substr(s, 2));
    }
    return slices;
}

bool CreateButtonWithText::IsNumberChetnoe(const String16& str) { return str.size() % 2 == 0; }
