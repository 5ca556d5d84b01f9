// Pictures taken out before their pixels are decoded: a level start decodes the photo its first
// stage shows and leaves the others here, to be decoded one a frame after it (the runner does one
// each frame), so that no single frame decodes five photos. A waiting sprite already has its size;
// anything that needs its pixels before their turn (the painter drawing it) finishes it at once,
// so the same pictures are on screen either way.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Assets.h"

namespace engine {

class PendingPictures {
public:
    // Fills in the sprite's pixels (and may correct its size); it leaves them empty when the
    // picture does not decode, and the sprite then draws nothing.
    using Decode = std::function<void(Sprite&)>;

    // `sprite` waits for `decode`, after those already waiting.
    static void Add(const std::shared_ptr<Sprite>& sprite, Decode decode);
    // Decodes the oldest picture still waiting whose sprite is still held; false when none was.
    static bool DecodeNext();
    // Decodes `sprite` now when it is waiting; true when it was.
    static bool Finish(const Sprite* sprite);
    static bool Waiting(const Sprite* sprite);
    static size_t Count();
    // Forgets every waiting picture undecoded (a test's clean slate).
    static void Clear();
};

}  // namespace engine
