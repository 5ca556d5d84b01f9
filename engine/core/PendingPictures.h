// Pictures whose pixels are made from their compressed bytes when they are needed, and may be let
// go again. A level start decodes the photo its first stage shows and leaves the others waiting
// here, to be decoded one a frame after it (the runner does one each frame), so that no single
// frame decodes five photos. A waiting sprite already has its size; anything that needs its
// pixels before their turn (the painter drawing it) finishes it at once, so the same pictures are
// on screen either way.
//
// Once the renderer holds a picture's textures its pixels are only a second copy: the painter
// releases them, and decodes them again from the same bytes when it has to make a texture anew (a
// new size, textures the driver lost). A kept picture costs its compressed bytes, not its pixels.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Assets.h"

namespace engine {

class PendingPictures {
public:
    // Fills in the sprite's pixels (and may correct its size); it leaves them empty and the size
    // 0x0 when the picture does not decode, and the sprite then draws nothing.
    using Decode = std::function<void(Sprite&)>;

    // `sprite` waits for `decode`, after those already waiting; it can be released later as Keep.
    static void Add(const std::shared_ptr<Sprite>& sprite, Decode decode);
    // `sprite`'s pixels (there already, or not yet) can be made again by `decode` whenever they
    // are missing; it does not wait for a turn.
    static void Keep(const std::shared_ptr<Sprite>& sprite, Decode decode);
    // Decodes the oldest picture still waiting whose sprite is still held; false when none was.
    static bool DecodeNext();
    // Decodes `sprite` now when it is waiting, or when its pixels were released (or never made);
    // true when it did.
    static bool Finish(const Sprite* sprite);
    // Lets a known picture's pixels go, to be decoded again by Finish; true when it did. A picture
    // still waiting for its turn, or one nobody can decode again, keeps them.
    static bool Release(const Sprite* sprite);
    // Whether `sprite` is waiting for its turn.
    static bool Waiting(const Sprite* sprite);
    // Whether `sprite`'s pixels can be made again after a release.
    static bool Known(const Sprite* sprite);
    // Pictures waiting for their turn (those whose sprite is gone included, until their turn).
    static size_t Count();
    // Forgets every picture, waiting or kept (a test's clean slate).
    static void Clear();
};

}  // namespace engine
