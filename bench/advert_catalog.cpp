// The house adverts' start-up cost: reading the shipped manifest and pictures with their SHA-256
// and decoding them, all on the reader thread; and a manifest naming one large picture from
// many creatives, which costs one decode however many there are.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/ads/HouseAdCatalog.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/assets/Sha256.h"
#include "engine/core/Log.h"

namespace {

const std::string kFolder = std::string(QUORNA_SOURCE_DIR) + "/content/adverts";

// Builds a new catalogue in each pass, so the reading, hashing and decoding are repeated and timed
// each time. The work runs on another thread, hence the polling; the sleep between polls can add
// about 200 microseconds to a pass.
void BM_ReadAndDecodeTheShippedAdverts(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    for (auto _ : state) {
        engine::HouseAdCatalog catalog({kFolder, "", ""});
        while (catalog.Poll() == engine::HouseAdCatalog::State::Fetching)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        benchmark::DoNotOptimize(catalog.OfType(8));
    }
}
BENCHMARK(BM_ReadAndDecodeTheShippedAdverts)->Unit(benchmark::kMillisecond);

// Writes a folder with one picture and a manifest that names it state.range(0) times, all before
// the timed loop, so only the catalogue's own work is measured.
void BM_ManyCreativesOfOneLargePicture(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "quorna-bench-adverts";
    // The folder name is fixed, so whatever an interrupted run left behind is cleared first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The largest picture the game takes, a few kilobytes of PNG.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 4096, 4096, 32, SDL_PIXELFORMAT_RGBA32);
    // A single flat colour compresses to very little, which keeps the file small while its decoded
    // size stays at 64 MiB.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 90, 160, 255));
    IMG_SavePNG(surface, (folder / "big.png").c_str());
    SDL_FreeSurface(surface);
    // The saved file is read back because the manifest entry states its exact byte count and
    // SHA-256.
    std::ifstream in(folder / "big.png", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const std::string entry = R"({"type":"interstitial","image":"big.png","size":)" +
                              std::to_string(bytes.size()) + R"(,"sha256":")" +
                              engine::Sha256Hex(bytes) + R"("})";
    std::string manifest = R"({"creatives":[)";
    // The comma goes before each entry but the first, so 150 entries get 149 commas and the JSON
    // array stays valid.
    for (int i = 0; i < state.range(0); ++i) manifest += (i ? "," : "") + entry;
    // The temporary stream closes at the end of this statement, so the manifest is fully written
    // before a catalogue opens it.
    std::ofstream(folder / "manifest.json") << manifest << "]}";
    for (auto _ : state) {
        engine::HouseAdCatalog catalog({folder.string(), "", ""});
        while (catalog.Poll() == engine::HouseAdCatalog::State::Fetching)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        // Four bytes a pixel, in units of 2^20 bytes: one 4096 by 4096 decode gives 64, whereas a
        // decode for each of 150 creatives would give 9600.
        state.counters["decoded_MB"] = double(catalog.DecodedPixels()) * 4 / (1 << 20);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ManyCreativesOfOneLargePicture)->Arg(1)->Arg(150)->Unit(benchmark::kMillisecond);

// One picture's decode on the reader thread.
void BM_DecodeOnePicture(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const char* names[] = {"banner_words.png", "banner_languages.png", "interstitial_photos.jpg",
                           "interstitial_world.jpg", "rewarded_coins.png"};
    // The benchmark's argument is an index into names, so the range registered below must stay
    // within the list.
    const std::string path = kFolder + "/" + names[state.range(0)];
    state.SetLabel(names[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(engine::LoadImageFile(path));
}
// DenseRange includes both ends, giving arguments 0 to 4 for the five pictures; a picture added to
// names needs a higher upper end.
BENCHMARK(BM_DecodeOnePicture)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
