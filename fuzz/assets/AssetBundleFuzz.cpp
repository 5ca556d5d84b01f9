// Feeds arbitrary bytes to the package reader as a downloaded package: it must refuse or read them,
// never crash, leak or take more memory than its limits allow.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    engine::BundleLimits limits;
    limits.maxEntrySize = 4 << 20;
    limits.maxTotalSize = 16 << 20;
    auto bundle = engine::AssetBundle::LoadFromMemory(
        std::string(reinterpret_cast<const char*>(data), size), "fuzz", nullptr, limits);
    if (!bundle) return 0;
    for (const auto& name : bundle->GetAllAssetNames()) {
        std::string bytes;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0)
            bundle->LoadImage(name);
        else
            bundle->ReadBytes(name, bytes);
    }
    bundle->Unload();
    return 0;
}
