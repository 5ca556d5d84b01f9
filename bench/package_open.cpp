// Opening a level package and taking one level's 5 photos and 20 word files out (decoded images,
// unscrambled words), against decoding the same JPEGs alone. Goal: at most 1.3 times the decoding.
// One level out of packages of 5, 40 and 160 levels: the level's cost should not follow the
// package's size (goal: 160 levels within about 1.2 times 5 levels); opening and closing those
// packages alone shows what still does (libzip reads the whole directory). And opening alone with
// TZ unset (each entry's time then re-checks /etc/localtime) against TZ pinned as the game does at
// start.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Scripts/CreateButtonWithText.h"
#include "Scripts/LoadFromFileExample.h"
#include "Scripts/Translation.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

const std::string kPackage = std::string(QUORNA_BINARY_DIR) + "/data/AssetBundles/level_1";
constexpr int kLevel = 7;

void BM_PackageLevelOut(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    LoadFromFileExample load;
    for (auto _ : state) {
        auto bundle = engine::AssetBundle::LoadFromFile(kPackage);
        Translation::sprite_asset = load.LoadBundles(bundle.get(), kLevel);
        Translation::text_asset = load.LoadBundles_TextAsset(bundle.get(), kLevel);
        bundle->Unload();
        CreateButtonWithText board;
        board.LoadTextFromREesources(Translation::langKey[0]);
        if (Translation::sprite_asset.size() != 5 || board.textingame.size() != 20)
            state.SkipWithError("level 7 incomplete");
        benchmark::DoNotOptimize(board.textingame.data());
    }
}
BENCHMARK(BM_PackageLevelOut)->Unit(benchmark::kMillisecond);

void BM_DecodeJpegsAlone(benchmark::State& state) {
    std::vector<std::string> jpegs;
    {
        auto bundle = engine::AssetBundle::LoadFromFile(kPackage);
        for (int n : LoadFromFileExample::imageNumbers) {
            std::string bytes;
            bundle->ReadBytes(LoadFromFileExample::ImagePath(kLevel, n), bytes);
            jpegs.push_back(std::move(bytes));
        }
    }
    // The decoded photos stay until the next round replaces them, as the package benchmark's stay
    // in Translation::sprite_asset: both then ask the allocator for memory the same way.
    std::vector<engine::SpritePtr> kept;
    for (auto _ : state) {
        std::vector<engine::SpritePtr> decoded;
        for (const auto& j : jpegs) {
            decoded.push_back(engine::DecodeImage(j.data(), j.size(), "photo"));
            benchmark::DoNotOptimize(decoded.back().get());
        }
        kept = std::move(decoded);
    }
}
BENCHMARK(BM_DecodeJpegsAlone)->Unit(benchmark::kMillisecond);

// A package of `levels` levels, every one a copy of the sample package's level 7, written once.
std::string BigPackage(int levels) {
    std::string path =
        (std::filesystem::temp_directory_path() /
         ("quorna-bench-pack-" + std::to_string(getpid()) + "-" + std::to_string(levels)))
            .string();
    if (std::filesystem::exists(path)) return path;
    auto sample = engine::AssetBundle::LoadFromFile(kPackage);
    std::vector<std::pair<std::string, std::string>> files;  // path below the level, bytes
    const std::string prefix = "Assets/Resources/level_" + std::to_string(kLevel) + "/";
    for (const std::string& name : sample->GetAllAssetNames()) {
        if (name.rfind(prefix, 0) != 0) continue;
        std::string bytes;
        sample->ReadBytes(name, bytes);
        files.emplace_back(name.substr(prefix.size()), std::move(bytes));
    }
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (int level = 0; level < levels; ++level) {
        for (const auto& [rest, bytes] : files) {
            std::string name = "Assets/Resources/level_" + std::to_string(level) + "/" + rest;
            zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
            zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        }
    }
    zip_close(z);
    return path;
}

// One level's photos and words out of a package of state.range(0) levels: the cost should follow
// the level, not the package.
void BM_LevelOutOfPackageOf(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    std::string path = BigPackage(int(state.range(0)));
    LoadFromFileExample load;
    const int level = int(state.range(0)) / 2;
    for (auto _ : state) {
        auto bundle = engine::AssetBundle::LoadFromFile(path);
        Translation::sprite_asset = load.LoadBundles(bundle.get(), level);
        Translation::text_asset = load.LoadBundles_TextAsset(bundle.get(), level);
        if (Translation::sprite_asset.size() != 5 || Translation::text_asset.size() != 20)
            state.SkipWithError("level incomplete");
        bundle->Unload();
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LevelOutOfPackageOf)->Arg(5)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond);

// Opening a package of state.range(0) levels and closing it, nothing taken out.
void BM_PackageOpenOf(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    std::string path = BigPackage(int(state.range(0)));
    for (auto _ : state) {
        auto bundle = engine::AssetBundle::LoadFromFile(path);
        if (!bundle) {
            state.SkipWithError("package does not open");
            break;
        }
        bundle->Unload();
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_PackageOpenOf)->Arg(5)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond);

void OpenPackage(benchmark::State& state, bool pinned) {
    const char* was = std::getenv("TZ");
    std::string old = was ? was : "";
    unsetenv("TZ");
    tzset();
    if (pinned) engine::Application::PinLocalTimeZone();
    for (auto _ : state) {
        auto bundle = engine::AssetBundle::LoadFromFile(kPackage);
        if (!bundle) state.SkipWithError("package does not open");
        benchmark::DoNotOptimize(bundle.get());
    }
    if (was)
        setenv("TZ", old.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
void BM_OpenPackageTzUnset(benchmark::State& state) {
    OpenPackage(state, false);
}
void BM_OpenPackageTzPinned(benchmark::State& state) {
    OpenPackage(state, true);
}
BENCHMARK(BM_OpenPackageTzUnset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenPackageTzPinned)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // As the game does when it starts.
    engine::Application::PinLocalTimeZone();
    // By the time the game reads a level it has made and freed canvas-sized frames, after which
    // glibc serves photo-sized blocks from its heap rather than mapping each one afresh. Without
    // this the photos' memory here would come one way or the other depending on which benchmark
    // happened to free a large block first.
    {
        std::vector<unsigned char> frame(720 * 1280 * 4, 1);
        benchmark::DoNotOptimize(frame.data());
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
