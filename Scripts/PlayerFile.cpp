#include "Scripts/PlayerFile.h"

#include <cstdint>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

using engine::platform::Files;

std::string PlayerFile::path;

std::string PlayerFile::Path() {
    return path.empty() ? engine::Application::PersistentDataPath() + "/player.json" : path;
}

namespace {

// The file as an object of a version this build reads; nothing otherwise.
nlohmann::json ReadObject(const std::string& file) {
    std::vector<uint8_t> bytes;
    if (!Files::Read(file, bytes).Ok()) return nullptr;
    auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return nullptr;
    auto version = json.find("version");
    if (version == json.end() || !version->is_number_integer()) return nullptr;
    return json;
}

}  // namespace

nlohmann::json PlayerFile::Load() {
    nlohmann::json json = ReadObject(Path());
    if (json.is_null()) json = ReadObject(BackupPath());
    if (json.is_null()) json = nlohmann::json{{"version", kVersion}};
    return json;
}

nlohmann::json PlayerFile::Section(const std::string& name) {
    nlohmann::json json = Load();
    auto it = json.find(name);
    if (it == json.end() || !it->is_object()) return nlohmann::json::object();
    return *it;
}

bool PlayerFile::WriteSection(const std::string& name, const nlohmann::json& value) {
    nlohmann::json json = Load();
    // A file from a newer build keeps its version: its other sections are kept as they are.
    if (json.value("version", 0) < kVersion) json["version"] = kVersion;
    json[name] = value;
    // The copy is made of the file as it is now, before it is replaced: a file that does not read
    // must not become the good copy.
    if (!ReadObject(Path()).is_null()) {
        if (auto e = Files::KeepCopy(Path(), BackupPath()); !e.Ok()) {
            engine::Log::Error("player file: " + e.Text());
        }
    }
    if (auto e = Files::Replace(Path(), json.dump(1)); !e.Ok()) {
        engine::Log::Error("player file: " + e.Text());
        return false;
    }
    Files::Commit([](const engine::platform::Error& e) {
        if (!e.Ok()) engine::Log::Error("player file: " + e.Text());
    });
    return true;
}
