/*
 * Computes a transfer's overall deadline from its pace and size cap.
 */
#include "engine/platform/Http.h"

#include <algorithm>

namespace engine::platform {

uint64_t HttpPace::DeadlineMs(uint64_t cap) const {
    const uint64_t speed = uint64_t(std::max(1L, minBytesPerSecond));
    // Bounding the cap at 2^40 keeps the multiplication by 1000 within 64 bits.
    return uint64_t(std::max(0L, connectTimeoutSeconds) + std::max(0L, graceSeconds)) * 1000 +
           std::min(cap, uint64_t(1) << 40) * 1000 / speed;
}

}  // namespace engine::platform
