/*
 * Loads curl at run time and hands out its functions as one table of pointers. Get() runs Open()
 * inside a static initializer and then starts curl's global state, so the outcome, failure
 * included, holds for the rest of the process. Loaded() turns true only after both steps
 * succeeded, and asking it does not trigger a load.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/sys/Log.h"

#include <dlfcn.h>

#include <atomic>
#include <string>

namespace {

// The name the runtime package installs: the library's interface has kept it since 2006.
constexpr const char* kSystemName = "libcurl.so.4";

std::atomic<bool> loaded{false};

template <typename F>
bool Bind(void* handle, const char* name, F& into) {
    // F is deduced from the table's field, whose type comes from curl's own header, so the cast
    // follows the declared signature.
    into = reinterpret_cast<F>(dlsym(handle, name));
    return into != nullptr;
}

}  // namespace

bool CurlLibrary::Open(const char* soname, CurlLibrary& out) {
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call; RTLD_LOCAL keeps
    // curl's symbols out of the lookup for libraries loaded afterwards.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    // Filled locally first, so out stays unchanged when a function is missing.
    CurlLibrary l;
    const bool all = Bind(handle, "curl_global_init", l.global_init) &&
                     Bind(handle, "curl_global_cleanup", l.global_cleanup) &&
                     Bind(handle, "curl_easy_init", l.easy_init) && Bind(handle, "curl_easy_setopt", l.easy_setopt) &&
                     Bind(handle, "curl_easy_getinfo", l.easy_getinfo) &&
                     Bind(handle, "curl_easy_cleanup", l.easy_cleanup) &&
                     Bind(handle, "curl_easy_strerror", l.easy_strerror) &&
                     Bind(handle, "curl_multi_init", l.multi_init) &&
                     Bind(handle, "curl_multi_cleanup", l.multi_cleanup) &&
                     Bind(handle, "curl_multi_add_handle", l.multi_add_handle) &&
                     Bind(handle, "curl_multi_remove_handle", l.multi_remove_handle) &&
                     Bind(handle, "curl_multi_perform", l.multi_perform) &&
                     Bind(handle, "curl_multi_info_read", l.multi_info_read) &&
                     Bind(handle, "curl_slist_append", l.slist_append) &&
                     Bind(handle, "curl_slist_free_all", l.slist_free_all) && Bind(handle, "curl_url", l.url) &&
                     Bind(handle, "curl_url_cleanup", l.url_cleanup) && Bind(handle, "curl_url_set", l.url_set) &&
                     Bind(handle, "curl_url_get", l.url_get) && Bind(handle, "curl_free", l.free_text);
    if (!all) {
        dlclose(handle);
        return false;
    }
    out = l;
    return true;
}

const CurlLibrary* CurlLibrary::Get() {
    // Opened once and never closed: curl's global state lives as long as the process.
    static const CurlLibrary* library = [] () -> const CurlLibrary* {
        static CurlLibrary l;
        if (!Open(kSystemName, l)) {
            // dlerror may return null, so the text is tested before it is joined to the message.
            const char* why = dlerror();
            Log::Error(std::string("Can not open the network library ") + kSystemName +
                       (why ? std::string(": ") + why : std::string(": a function is missing")) +
                       "; playing offline");
            return nullptr;
        }
        // curl needs its global start before other calls, so the table is handed out only after
        // this succeeds.
        if (l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Log::Error("Can not start the network library; playing offline");
            return nullptr;
        }
        loaded = true;
        return &l;
    }();
    return library;
}

bool CurlLibrary::Loaded() { return loaded; }
