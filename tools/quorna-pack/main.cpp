// quorna-pack DATA_FOLDER OUT_FOLDER [--version N]: packs the level folders
// DATA_FOLDER/Resources/Level_N/{image,text}/ into level packages of five levels each,
// OUT_FOLDER/level_P (zip archives holding Assets/Resources/level_N/...), and writes
// OUT_FOLDER/manifest.json with each package's name, size, SHA-256 and version, which the
// delivery client checks downloads against. Packages come out byte for byte the same for the
// same input.
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "engine/assets/Sha256.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevelsPerPack = 5;

int Usage() {
    std::fprintf(stderr, "usage: quorna-pack DATA_FOLDER OUT_FOLDER [--version N]\n");
    return 2;
}

bool AddFile(zip_t* archive, const fs::path& file, const std::string& entry) {
    zip_source_t* src = zip_source_file(archive, file.c_str(), 0, -1);
    if (src == nullptr) return false;
    zip_int64_t index = zip_file_add(archive, entry.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(src);
        return false;
    }
    // JPEGs do not shrink; storing them saves inflating them on every level start.
    bool jpeg = file.extension() == ".jpg";
    zip_set_file_compression(archive, zip_uint64_t(index), jpeg ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(archive, zip_uint64_t(index), 315532800 + 86400, 0);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) return Usage();
    int version = 1;
    if (argc == 5) {
        if (std::string(argv[3]) != "--version") return Usage();
        version = std::atoi(argv[4]);
    }
    fs::path resources = fs::path(argv[1]) / "Resources";
    fs::path out = argv[2];
    std::error_code ec;
    fs::create_directories(out, ec);

    std::map<int, std::vector<int>> packs;
    const std::regex levelName("Level_([0-9]+)");
    for (const auto& dir : fs::directory_iterator(resources, ec)) {
        std::smatch m;
        std::string name = dir.path().filename().string();
        if (dir.is_directory() && std::regex_match(name, m, levelName)) {
            int level = std::stoi(m[1]);
            packs[level / kLevelsPerPack].push_back(level);
        }
    }
    if (ec || packs.empty()) {
        std::fprintf(stderr, "quorna-pack: no Level_N folders under %s\n", resources.c_str());
        return 1;
    }

    nlohmann::json manifest = {{"packages", nlohmann::json::array()}};
    for (auto& [pack, levels] : packs) {
        std::sort(levels.begin(), levels.end());
        std::string name = "level_" + std::to_string(pack);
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
