// The network library, opened the first time the game reads an address or talks to a server.
// It and the libraries it brings in take about 4.5 MiB of memory once loaded, which a player who
// plays offline never needs.
#pragma once

#include <curl/curl.h>

struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_global_cleanup) global_cleanup = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_free) free_text = nullptr;

    // The library, opened and started at the first call; nullptr, with one logged error, when it
    // can not be opened or lacks a function (then every request fails and no address is valid).
    static const CurlLibrary* Get();
    // Whether this process has opened it.
    static bool Loaded();
    // Opens the library of that file name into `out`; false when it is missing or incomplete.
    // Get() uses it with the system's name; tests with others.
    static bool Open(const char* soname, CurlLibrary& out);
};
