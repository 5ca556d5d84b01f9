#include "Scripts/StartOperation.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace fs = std::filesystem;

engine::String16 StartOperation::Preobras(const engine::String16& str, uint16_t secretKey) {
    engine::String16 out(str.size(), u'\0');
    for (size_t i = 0; i < str.size(); ++i) out[i] = Operationc(str[i], secretKey);
    return out;
}

// Its own inverse, so the same call scrambles and unscrambles: 'e' is 0x0065, 0x0065 ^ 0x1A2B =
// 0x1A4E, and 0x1A4E ^ 0x1A2B = 0x0065 again.
char16_t StartOperation::Operationc(char16_t character, uint16_t secretKey) {
    return char16_t(uint16_t(character) ^ secretKey);
}

void StartOperation::StartCoding() {
    const std::string data = engine::Application::DataPath();
    for (int n = 0; n < 150; ++n) {
        const std::string folder = data + "/Resources/Level_" + std::to_string(n) + "/text/";
        std::error_code ec;
        if (fs::is_directory(folder, ec)) {
            for (int m = 11; m <= 34; ++m) {
                const std::string path = folder + std::to_string(m) + ".txt";
                if (!fs::is_regular_file(path, ec)) continue;
                std::ifstream in(path, std::ios::binary);
                std::stringstream buffer;
                // A file that cannot be read must not be replaced by the scrambling of nothing.
                bool read = bool(in);
                if (read && in.peek() != std::ifstream::traits_type::eof()) {
                    read = bool(buffer << in.rdbuf());
                }
                if (!read) {
                    engine::Log::Error("could not read " + path);
                    continue;
                }
                in.close();
                engine::String16 text = engine::Trim(engine::Utf8ToUtf16(buffer.str()));
                std::string scrambled = engine::Utf16ToUtf8(Preobras(text, secretKey));
                // Replaced whole, so a crash never leaves half a file.
                if (auto e = engine::platform::Files::Replace(path, scrambled); !e.Ok()) {
                    engine::Log::Error("could not replace " + path + ": " + e.Text());
                }
            }
        }
        engine::Log::Info("done");
    }
}

void StartOperation::EditorStartCoding() {
    StartOperation op;
    op.StartCoding();
}
