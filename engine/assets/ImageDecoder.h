// Turns JPEG, PNG and SVG bytes into an RGBA sprite with SDL2_image, without a window or renderer.
// The package reader uses it for level photos; the interface uses it for its own pictures.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Assets.h"

namespace engine {

// Decodes an image held in memory. Returns null, after logging why, when the bytes are not an
// image SDL2_image can read.
SpritePtr DecodeImage(const void* data, size_t size, std::string name);

// Reads and decodes an image file; the sprite is named after the path. Null (logged) when the
// file cannot be read or does not decode.
SpritePtr LoadImageFile(const std::string& path);

}  // namespace engine
