#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/System.h"

namespace engine {
namespace {
constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";

// Letters of the seven languages (Latin with their accents, Cyrillic) and the mark of a hidden
// letter: a face that lacks one would draw boxes.
const std::vector<char32_t> kNeeded = {'A',  'z',  0xE9,  0xE7,  0xF1,  0xE3,  0xDF,
                                       0xFC, 0xF2, 0x416, 0x44F, 0x451, 0x25CF};

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// The font service's answer, kept: every renderer of the process (tests make many) would ask the
// same question, and each asking costs tens of milliseconds.
platform::Fonts::Faces AskSystemOnce() {
    static std::mutex mutex;
    static std::optional<platform::Fonts::Faces> answer;
    std::lock_guard lock(mutex);
    if (!answer) answer = platform::Fonts::Find("DejaVu Sans", kNeeded);
    return *answer;
}

}  // namespace

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

std::vector<std::string> FontLibrary::SearchDirs() {
    std::vector<std::string> dirs;
    if (auto dir = platform::System::Setting("QUORNA_FONT_DIR")) {
        dirs.push_back(*dir);
        return dirs;  // an explicit folder is the only place looked in
    }
    if (char* base = SDL_GetBasePath()) {
        dirs.push_back(std::string(base) + "fonts");
        dirs.push_back(base);
        SDL_free(base);
    }
    dirs.push_back(Application::DataPath() + "/fonts");
    return dirs;
}

platform::Fonts::Faces FontLibrary::FindFaces(
    const std::vector<std::string>& folders,
    const std::function<platform::Fonts::Faces()>& askSystem) {
    platform::Fonts::Faces faces;
    for (const std::string& d : folders) {
        if (faces.regular.empty() && IsFile(std::filesystem::path(d) / kRegular))
            faces.regular = (std::filesystem::path(d) / kRegular).string();
        if (faces.bold.empty() && IsFile(std::filesystem::path(d) / kBold))
            faces.bold = (std::filesystem::path(d) / kBold).string();
    }
    if ((faces.regular.empty() || faces.bold.empty()) && askSystem) {
        const platform::Fonts::Faces system = askSystem();
        if (faces.regular.empty()) faces.regular = system.regular;
        if (faces.bold.empty()) faces.bold = system.bold;
    }
    return faces;
}

std::string FontLibrary::Locate(bool bold) {
    std::vector<std::string> folders = SearchDirs();
    platform::Fonts::Faces faces;
    if (platform::System::Setting("QUORNA_FONT_DIR")) {
        faces = FindFaces(folders, nullptr);
    } else {
        // DejaVu Sans where the system's packages put it, else as the system's font service knows
        // it, else the nearest installed face that covers every language's letters.
        for (std::string& d : platform::Fonts::CommonFolders()) folders.push_back(std::move(d));
        faces = FindFaces(folders, AskSystemOnce);
    }
    return bold ? faces.bold : faces.regular;
}

std::string FontLibrary::MissingFontMessage() {
    std::string where;
    for (const std::string& d : SearchDirs()) where += (where.empty() ? "" : ", ") + d;
    return std::string("The font DejaVu Sans (") + kRegular + ") is missing; looked in " + where +
           " and asked the system for it or any font with the letters of every language. "
           "Install the Debian package fonts-dejavu-core, or put the font in a \"fonts\" "
           "folder beside the game.";
}

bool FontLibrary::Open() {
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    regular_ = Locate(false);
    if (regular_.empty()) return false;
    bold_ = Locate(true);
    if (bold_.empty()) bold_ = regular_;
    // Finding a file does not prove it is a usable font, so one size is opened as a test. It stays
    // in the cache as regular 16, where the destructor closes it.
    TTF_Font* probe = TTF_OpenFont(regular_.c_str(), 16);
    if (!probe) return false;
    fonts_[{16, false}] = probe;
    return true;
}

TTF_Font* FontLibrary::Font(int size, bool bold) {
    if (size < 1) size = 1;
    auto key = std::make_pair(size, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? bold_ : regular_).c_str(), size);
    if (!f) {
        Log::Error(std::string("Font does not open: ") + TTF_GetError());
        // The regular font is returned but not stored under the bold key, so the next request for
        // this size tries bold again. The recursion ends there, as its `bold` is false.
        if (bold) return Font(size, false);
    }
    fonts_[key] = f;
    return f;
}

}  // namespace engine
