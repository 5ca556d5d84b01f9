/*
 * Binds libcurl's functions at run time through a table of pointers. Load opens a library and
 * fills the table; Get does this under a mutex, runs curl's global initialisation and from then on
 * hands out the same static table. A failed attempt is not remembered, so the next Get tries
 * again.
 */
#include "engine/platform/posix/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <type_traits>

namespace engine::platform {

bool CurlLibrary::Load(const char* file, CurlLibrary& out, std::string& error) {
    // Never closed: curl keeps global state (and the TLS library its own) for the process.
    void* lib = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        error = std::string("the HTTP library ") + file + " cannot be loaded (" +
                (why ? why : "not found") +
                "); level packages and adverts cannot be downloaded. Install the Debian package "
                "libcurl4.";
        return false;
    }
    bool complete = true;
    auto find = [&](auto& fn, const char* name) {
        // The type comes from the table's field, so the compiler cannot notice a signature that
        // differs from the library's.
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
        // Only the first missing name is reported; the other lookups still run, and missing ones
        // stay null in `out`.
        if (!fn && complete) {
            complete = false;
            error = std::string("the HTTP library ") + file + " has no " + name +
                    " (libcurl 7.68 or later is needed)";
        }
    };
    find(out.global_init, "curl_global_init");
    find(out.easy_init, "curl_easy_init");
    find(out.easy_setopt, "curl_easy_setopt");
    find(out.easy_getinfo, "curl_easy_getinfo");
    find(out.easy_cleanup, "curl_easy_cleanup");
    find(out.easy_strerror, "curl_easy_strerror");
    find(out.multi_init, "curl_multi_init");
    find(out.multi_add_handle, "curl_multi_add_handle");
    find(out.multi_remove_handle, "curl_multi_remove_handle");
    find(out.multi_perform, "curl_multi_perform");
    find(out.multi_poll, "curl_multi_poll");
    find(out.multi_wakeup, "curl_multi_wakeup");
    find(out.multi_info_read, "curl_multi_info_read");
    find(out.multi_cleanup, "curl_multi_cleanup");
    find(out.multi_strerror, "curl_multi_strerror");
    return complete;
}

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    static std::mutex mutex;
    static CurlLibrary library;
    static bool ready = false;
    std::lock_guard lock(mutex);
    if (ready) return &library;
    // Filled locally so that a failed load or initialisation leaves the shared table untouched.
    CurlLibrary loaded{};
    if (!Load("libcurl.so.4", loaded, error)) return nullptr;
    if (CURLcode rc = loaded.global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
        error = std::string("the HTTP library does not start: ") + loaded.easy_strerror(rc);
        return nullptr;
    }
    // Stored only once initialisation has succeeded; it is not written again, so callers can read
    // it without the mutex.
    library = loaded;
    ready = true;
    return &library;
}

}  // namespace engine::platform
