#include "engine/assets/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Packages are outside input: a tiny JPEG may claim a huge size. Nothing the game shows needs more.
constexpr int kMaxSide = 8192;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

SpritePtr DecodeImage(const void* data, size_t size, std::string name) {
    if (data == nullptr || size == 0 || size > size_t(std::numeric_limits<int>::max())) {
        Log::Error("image " + name + ": no data");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (rw == nullptr) {
        Log::Error("image " + name + ": " + SDL_GetError());
        return nullptr;
    }
    // IMG_Load_RW tells the format from the bytes (JPEG, PNG, SVG, ...) and closes rw.
    SurfacePtr loaded(IMG_Load_RW(rw, 1));
    if (!loaded) {
        Log::Error("image " + name + " does not decode: " + IMG_GetError());
        return nullptr;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxSide || loaded->h > kMaxSide) {
        Log::Error("image " + name + " has an unusable size");
        return nullptr;
    }
    // RGBA32 is R, G, B, A in byte order whatever the machine's endianness.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Log::Error("image " + name + ": " + SDL_GetError());
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = rgba->w;
    sprite->height = rgba->h;
    const size_t rowBytes = size_t(rgba->w) * 4;
    sprite->rgba.resize(rowBytes * size_t(rgba->h));
    const bool locked = SDL_MUSTLOCK(rgba.get());
    if (locked) SDL_LockSurface(rgba.get());
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(sprite->rgba.data() + size_t(y) * rowBytes, src + size_t(y) * rgba->pitch,
                    rowBytes);
    }
    if (locked) SDL_UnlockSurface(rgba.get());
    return sprite;
}

SpritePtr LoadImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("image " + path + " cannot be read");
        return nullptr;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeImage(bytes.data(), bytes.size(), path);
}

}  // namespace engine
