// The house adverts' start-up cost: reading the shipped manifest and pictures with their SHA-256
// on the reader thread, and decoding each picture, which the main thread does one a frame once
// they are in.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/ads/HouseAdCatalog.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/core/Log.h"

namespace {

const std::string kFolder = std::string(QUORNA_SOURCE_DIR) + "/content/adverts";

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

// The main thread's share, one picture a frame: the largest is the frame's extra cost.
void BM_DecodeOnePicture(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const char* names[] = {"banner_words.png", "banner_languages.png", "interstitial_photos.jpg",
                           "interstitial_world.jpg", "rewarded_coins.png"};
    const std::string path = kFolder + "/" + names[state.range(0)];
    state.SetLabel(names[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(engine::LoadImageFile(path));
}
BENCHMARK(BM_DecodeOnePicture)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
