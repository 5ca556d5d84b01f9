// Feeds arbitrary bytes to the house adverts' manifest reader as a content server would send them:
// it must refuse them or list creatives with plain file names, never crash or throw.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ads/HouseAdCatalog.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    std::string error;
    auto creatives = engine::HouseAdCatalog::ParseManifest(
        std::string(reinterpret_cast<const char*>(data), size), error);
    if (!creatives) return 0;
    for (const auto& c : *creatives) {
        if (c.image.empty() || c.image.find('/') != std::string::npos ||
            c.image.find("..") != std::string::npos || !(c.seconds > 0))
            std::abort();
    }
    return 0;
}
