// How long a download of ours may take, for the package delivery and the house adverts alike: apart
// from curl, so that the headers that carry it build where there is no curl (the browser).
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// How long a download may take. A server that sends a few bytes now and then would otherwise keep
// a transfer going for ever: it must keep a minimum speed, and finish within a time scaled to the
// most it may send. The defaults suit a phone on a slow line.
struct HttpPace {
    long connectTimeoutSeconds = 10;
    long minBytesPerSecond = 1024;
    long slowSeconds = 30;
    long graceSeconds = 60;

    // The whole transfer's deadline for a body of at most `cap` bytes.
    uint64_t DeadlineMs(uint64_t cap) const {
        const uint64_t speed = uint64_t(std::max(1L, minBytesPerSecond));
        return uint64_t(std::max(0L, connectTimeoutSeconds) + std::max(0L, graceSeconds)) * 1000 +
               std::min(cap, uint64_t(1) << 40) * 1000 / speed;
    }
};

}  // namespace engine
