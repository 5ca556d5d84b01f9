// What the game takes out of a level package: decoded images (sprites) and text files. Plain data,
// so the rooms that make them (assets) and draw them (render) need nothing of each other.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Text.h"

namespace engine {

// A decoded image: RGBA, 8 bits a channel, rows top to bottom. The renderer makes a texture of it
// when first drawn and keeps that while the sprite lives.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};
using SpritePtr = std::shared_ptr<const Sprite>;

// A text file from a package: its name and its bytes, read as UTF-8.
struct TextAsset {
    std::string name;
    std::string bytes;
    String16 Text() const { return Utf8ToUtf16(bytes); }
};
using TextAssetPtr = std::shared_ptr<const TextAsset>;

}  // namespace engine
