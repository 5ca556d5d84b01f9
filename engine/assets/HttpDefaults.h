// The settings every download of ours starts from, for the package delivery and the house adverts
// alike: plain http(s) only, also after a redirect, a few redirects, no signals on the download
// thread, an error page taken as a failure instead of a body, and one pace with a deadline.
#pragma once

#include <curl/curl.h>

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

inline void SetHttpDefaults(CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
}

inline void SetHttpPace(CURL* curl, const HttpPace& pace, uint64_t cap) {
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, pace.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, pace.minBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, pace.slowSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(pace.DeadlineMs(cap)));
}

}  // namespace engine
