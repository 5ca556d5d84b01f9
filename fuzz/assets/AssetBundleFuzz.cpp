// Feeds arbitrary bytes to the package reader as a downloaded package, and to the picture decoder
// as a picture: they must refuse or read them, never crash, leak or take more memory than their
// limits allow (the run's memory limit catches a picture decoded before its size was checked).
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // SDL keeps its error text in storage it makes for the thread on first use, once: made here,
    // before the first input, it is not taken for a leak of one.
    static bool quiet = (engine::Log::SetQuiet(true), SDL_SetError("%s", ""), true);
    (void)quiet;
    engine::DecodeImage(data, size, "fuzz", /*svg=*/false);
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
