// Feeds arbitrary bytes to the house adverts as a content server's manifest, beside real
// pictures (the shipped ones and two of 16 MB decoded), and builds the whole catalogue: the
// manifest must be refused or give creatives with plain file names and a decoded picture each,
// never a crash, and never more decoded pixels than the catalogue's budget, however the pictures
// are named. The run's memory limit catches input that decodes too much before the check could.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/ads/AdType.h"
#include "engine/ads/HouseAdCatalog.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::HouseAdCatalog;

namespace {

// A folder of its own with every picture the seeds and the dictionary name.
const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path dir =
            fs::temp_directory_path() / ("quorna-fuzz-adverts-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const fs::path& from : {fs::path(QUORNA_SOURCE_DIR) / "content" / "adverts",
                                     fs::path(QUORNA_SOURCE_DIR) / "fuzz" / "ads" / "pictures"}) {
            for (const auto& e : fs::directory_iterator(from)) {
                if (e.path().filename() != "manifest.json")
                    fs::copy_file(e.path(), dir / e.path().filename());
            }
        }
        std::atexit([] { fs::remove_all(Folder()); });
        return dir;
    }();
    return folder;
}

void Check(const HouseAdCatalog& catalog) {
    for (int type :
         {engine::AdType::Banner, engine::AdType::Interstitial, engine::AdType::Rewarded}) {
        for (const auto* c : catalog.OfType(type)) {
            if (c->image.empty() || c->image.find('/') != std::string::npos ||
                c->image.find("..") != std::string::npos || !(c->seconds > 0) || !c->sprite)
                std::abort();
        }
    }
    if (catalog.DecodedPixels() > HouseAdCatalog::kMaxPixels) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto listed = HouseAdCatalog::ParseManifest(text, error);
    if (!listed) return 0;
    for (const auto& c : *listed) {
        if (c.image.empty() || c.image.find('/') != std::string::npos ||
            c.image.find("..") != std::string::npos || !(c.seconds > 0))
            std::abort();
    }
    std::ofstream(Folder() / "manifest.json", std::ios::binary | std::ios::trunc) << text;
    HouseAdCatalog catalog({Folder().string(), "", ""});
    while (catalog.Poll() == HouseAdCatalog::State::Fetching)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    Check(catalog);
    return 0;
}
