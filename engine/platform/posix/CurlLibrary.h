// libcurl, loaded when the first transfer starts rather than with the game: the library pulls in
// a tree of its own (TLS, Kerberos, LDAP, SSH, RTMP...) whose loading and constructors would
// otherwise sit on every start, though most starts fetch nothing. Used by the desktop's Http.
#pragma once

#include <curl/curl.h>

#include <string>

namespace engine::platform {

// The few libcurl calls the transfers make, looked up in the loaded library.
struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    CURLM* (*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int* running);
    CURLMcode (*multi_poll)(CURLM*, struct curl_waitfd extra[], unsigned count, int timeoutMs,
                            int* ready);
    CURLMcode (*multi_wakeup)(CURLM*);
    CURLMsg* (*multi_info_read)(CURLM*, int* left);
    CURLMcode (*multi_cleanup)(CURLM*);
    const char* (*multi_strerror)(CURLMcode);

    // The system's libcurl.so.4, loaded and initialised once for the process (later calls are
    // free); nullptr with `error` saying what is missing when it cannot be.
    static const CurlLibrary* Get(std::string& error);
    // Loads the library `file` (a name the dynamic loader looks up, or a path) into `out`;
    // false with `error` when it is not there or lacks a call. It stays loaded.
    static bool Load(const char* file, CurlLibrary& out, std::string& error);
};

}  // namespace engine::platform
