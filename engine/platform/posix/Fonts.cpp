// Installed faces through fontconfig.
#include "engine/platform/Fonts.h"

#include <fontconfig/fontconfig.h>

namespace engine::platform {
namespace {

bool Covers(FcPattern* font, const std::vector<char32_t>& needed) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
    for (char32_t c : needed) {
        if (!FcCharSetHasChar(chars, FcChar32(c))) return false;
    }
    return true;
}

}  // namespace

std::string Fonts::Find(const std::string& family, bool bold, const std::vector<char32_t>& needed) {
    // A configuration of our own, let go when done: fontconfig's process-wide one would stay
    // allocated to the end of the process.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(want, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(want, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddString(want, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    FcConfigSubstitute(config, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    std::string found;
    FcResult result;
    if (FcFontSet* sorted = FcFontSort(config, want, FcFalse, nullptr, &result)) {
        for (int i = 0; i < sorted->nfont && found.empty(); ++i) {
            FcChar8* file = nullptr;
            if (Covers(sorted->fonts[i], needed) &&
                FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
                found = reinterpret_cast<const char*>(file);
            }
        }
        FcFontSetDestroy(sorted);
    }
    FcPatternDestroy(want);
    FcConfigDestroy(config);
    return found;
}

}  // namespace engine::platform
