// The settings every download of ours starts from, for the package delivery and the house adverts
// alike: plain http(s) only, also after a redirect, a few redirects, no signals on the download
// thread, and an error page taken as a failure instead of a body.
#pragma once

#include <curl/curl.h>

namespace engine {

inline void SetHttpDefaults(CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
}

}  // namespace engine
