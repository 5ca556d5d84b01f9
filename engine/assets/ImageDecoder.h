// Turns JPEG and PNG bytes into an RGBA sprite with SDL2_image, without a window or renderer.
// The package reader uses it for level photos, the house adverts for their pictures and the
// interface for its own. The size in the header is checked before anything is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Assets.h"

namespace engine {

// Decodes an image held in memory. Returns null, after logging why, when the bytes are not a
// JPEG, PNG (or, with `svg`, SVG) that decodes, or claim more pixels than the game takes (8192 a
// side, 4096x4096 in all). Pictures from outside (packages, adverts) come as JPEG or PNG only: the
// SVG reader is not made for hostile input.
SpritePtr DecodeImage(const void* data, size_t size, std::string name, bool svg = true);

// The same checks of the header now, and a sprite of the size it claims whose pixels are decoded
// later (PendingPictures): one a frame, or at once when something needs them first. Null, logged,
// when the header would not pass DecodeImage. JPEG and PNG only. Like every picture made from
// bytes it keeps, its pixels may be released once drawn and are decoded again when needed.
SpritePtr DecodeImageLater(std::string bytes, std::string name);
// The same without a turn: decoded the first time something needs its pixels (the painter about
// to draw it, PendingPictures::Finish). For pictures that may never show (adverts).
SpritePtr DecodeImageOnDemand(std::string bytes, std::string name);
// Decoded now, as DecodeImage (JPEG and PNG only), keeping the bytes so that the pixels can be
// released once the renderer has made its textures, and made again from them.
SpritePtr DecodeImageKept(std::string bytes, std::string name);

// The width and height a JPEG or PNG header claims, read without decoding anything; false when
// the bytes are neither or the header is broken.
bool ImageSize(const void* data, size_t size, int64_t& width, int64_t& height);

// Sets the decoders up. Decoding may then run on a worker thread beside the main thread's.
void PrepareImageDecoding();

// Reads and decodes an image file; the sprite is named after the path and keeps the file's bytes
// (DecodeImageKept; an SVG keeps its pixels). Null (logged) when the file cannot be read or does
// not decode.
SpritePtr LoadImageFile(const std::string& path);
// Reads a JPEG or PNG file and checks its header; its pixels are decoded when first needed
// (DecodeImageOnDemand). Null (logged) when the file cannot be read or its header does not pass.
SpritePtr LoadImageFileOnDemand(const std::string& path);

}  // namespace engine
