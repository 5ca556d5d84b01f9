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

std::string Nearest(FcConfig* config, const std::string& family, bool bold,
                    const std::vector<char32_t>& needed) {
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
    return found;
}

}  // namespace

std::vector<std::string> Fonts::CommonFolders() {
    // Debian and Ubuntu (fonts-dejavu-core), Fedora, Arch, openSUSE, then a local install.
    return {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu-sans-fonts",
            "/usr/share/fonts/TTF", "/usr/share/fonts/truetype", "/usr/local/share/fonts"};
}

Fonts::Faces Fonts::Find(const std::string& family, const std::vector<char32_t>& needed) {
    // A configuration of our own, let go when done: fontconfig's process-wide one would stay
    // allocated to the end of the process. Loading it reads every configuration file and font
    // folder, so it is loaded once for both faces.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    Faces faces{Nearest(config, family, false, needed), Nearest(config, family, true, needed)};
    FcConfigDestroy(config);
    return faces;
}

}  // namespace engine::platform
