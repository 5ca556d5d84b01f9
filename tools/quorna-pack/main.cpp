// quorna-pack DATA_FOLDER OUT_FOLDER [--package-version N] [--package NAME]: packs the level
// folders DATA_FOLDER/Resources/Level_N/{image,text}/ into level packages of five levels each,
// OUT_FOLDER/level_P (zip archives holding Assets/Resources/level_N/...), or with --package all of
// them into the one package OUT_FOLDER/NAME (the daily pool), and writes OUT_FOLDER/manifest.json
// with each package's name, size, SHA-256 and version, which the delivery client checks downloads
// against. The manifest keeps the entries of packages the run does not make (the daily pool's
// beside the levels'), apart from level packages a levels run no longer makes. Packages come out
// byte for byte the same for the same input.
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "engine/assets/Sha256.h"
#include "engine/core/CommandLine.h"

namespace fs = std::filesystem;

namespace {

// Integer division picks the package: levels 5 to 9 go into level_1, and a Level_0 would share
// level_0 with levels 1 to 4. Changing this number moves levels between packages and so changes
// what each package name stands for.
constexpr int kLevelsPerPack = 5;

// Queues one file under the archive name entry. libzip reads the file's data in zip_close, so the
// file has to stay in place until then, and a read failure shows up there.
bool AddFile(zip_t* archive, const fs::path& file, const std::string& entry) {
    zip_source_t* src = zip_source_file(archive, file.c_str(), 0, -1);
    if (src == nullptr) return false;
    // Once the add succeeds the archive owns src and frees it. After a failed add it still belongs
    // to this function, hence the zip_source_free below.
    zip_int64_t index = zip_file_add(archive, entry.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(src);
        return false;
    }
    // JPEGs do not shrink; storing them saves inflating them on every level start.
    bool jpeg = file.extension() == ".jpg";
    zip_set_file_compression(archive, zip_uint64_t(index), jpeg ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    // A fixed time replaces the file's own, so touching or copying an input file does not change
    // the package's bytes and with them its SHA-256.
    zip_file_set_mtime(archive, zip_uint64_t(index), 315532800 + 86400, 0);
    return true;
}

// The manifest already in the folder, less the entries `drop` says are this run's to write.
nlohmann::json KeptEntries(const fs::path& file,
                           const std::function<bool(const std::string&)>& drop) {
    nlohmann::json kept = nlohmann::json::array();
    std::ifstream in(file);
    if (!in) return kept;
    auto old = nlohmann::json::parse(in, nullptr, false);
    if (old.is_discarded() || !old.contains("packages") || !old["packages"].is_array()) return kept;
    for (const auto& entry : old["packages"]) {
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
            !drop(entry["name"].get<std::string>())) {
            kept.push_back(entry);
        }
    }
    return kept;
}

}  // namespace

int main(int argc, char** argv) {
    int version = 1;
    std::string single;
    engine::CommandLine cl("quorna-pack", "DATA_FOLDER OUT_FOLDER [--package-version N]",
                           "Packs the level folders of DATA_FOLDER/Resources into level packages "
                           "of five levels and writes their manifest.json.");
    cl.Add("package-version", "N", "the version the manifest gives each package (default 1)",
           [&version](const std::string& v) {
               uint64_t n;
               if (!engine::CommandLine::ParseNumber(v, 1000000000, n)) return false;
               version = int(n);
               return true;
           });
    cl.Add("package", "NAME",
           "pack every level folder into the one package NAME instead of five a package",
           [&single](const std::string& v) {
               single = v;
               return !v.empty() && v.find('/') == std::string::npos && v != "manifest.json";
           });
    // The older spelling "DATA OUT --version N" still packs, as scripts may use it.
    std::vector<char*> args(argv, argv + argc);
    std::string renamed = "--package-version";
    if (argc == 5 && std::string(argv[3]) == "--version") args[3] = renamed.data();
    if (auto code = cl.Parse(int(args.size()), args.data())) return *code;
    if (cl.Operands().size() != 2) return cl.UsageError("DATA_FOLDER and OUT_FOLDER are needed");
    fs::path resources = fs::path(cl.Operands()[0]) / "Resources";
    fs::path out = cl.Operands()[1];
    std::error_code ec;
    fs::create_directories(out, ec);

    std::map<int, std::vector<int>> packs;
    const std::regex levelName("Level_([0-9]+)");
    for (const auto& dir : fs::directory_iterator(resources, ec)) {
        std::smatch m;
        std::string name = dir.path().filename().string();
        if (dir.is_directory() && std::regex_match(name, m, levelName)) {
            int level = std::stoi(m[1]);
            packs[single.empty() ? level / kLevelsPerPack : 0].push_back(level);
        }
    }
    if (ec || packs.empty()) {
        std::fprintf(stderr, "quorna-pack: no Level_N folders under %s\n", resources.c_str());
        return 1;
    }

    const std::regex levelPackage("level_[0-9]+");
    nlohmann::json manifest = {
        {"packages", KeptEntries(out / "manifest.json", [&](const std::string& name) {
             return single.empty() ? std::regex_match(name, levelPackage) : name == single;
         })}};
    for (auto& [pack, levels] : packs) {
        std::sort(levels.begin(), levels.end());
        std::string name = single.empty() ? "level_" + std::to_string(pack) : single;
        fs::path file = out / name;
        fs::remove(file, ec);
        int err = 0;
        zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        if (archive == nullptr) {
            std::fprintf(stderr, "quorna-pack: cannot write %s\n", file.c_str());
            return 1;
        }
        for (int level : levels) {
            fs::path levelDir = resources / ("Level_" + std::to_string(level));
            for (const char* kind : {"image", "text"}) {
                std::vector<fs::path> files;
                for (const auto& f : fs::directory_iterator(levelDir / kind, ec))
                    if (f.is_regular_file()) files.push_back(f.path());
                std::sort(files.begin(), files.end());
                for (const auto& f : files) {
                    std::string entry = "Assets/Resources/level_" + std::to_string(level) + "/" +
                                        kind + "/" + f.filename().string();
                    if (!AddFile(archive, f, entry)) {
                        std::fprintf(stderr, "quorna-pack: cannot add %s\n", f.c_str());
                        zip_discard(archive);
                        return 1;
                    }
                }
            }
        }
        if (zip_close(archive) != 0) {
            std::fprintf(stderr, "quorna-pack: cannot write %s\n", file.c_str());
            return 1;
        }
        manifest["packages"].push_back({{"name", name},
                                        {"size", fs::file_size(file)},
                                        {"sha256", engine::Sha256HexOfFile(file.string())},
                                        {"version", version}});
    }
    std::ofstream(out / "manifest.json") << manifest.dump(2) << "\n";
    std::printf("quorna-pack: %zu packages in %s\n", packs.size(), out.c_str());
    return 0;
}
