// The settings every download of ours starts from, for the package delivery and the house adverts
// alike: plain http(s) only, also after a redirect, a few redirects, no signals on the download
// thread, an error page taken as a failure instead of a body, and one pace with a deadline
// (HttpPace.h).
#pragma once

#include <curl/curl.h>

#include "engine/assets/HttpPace.h"

namespace engine {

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
