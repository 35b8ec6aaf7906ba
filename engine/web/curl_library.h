// libcurl, loaded when the first transfer needs it rather than with the executable: the start
// reads only local files, and the library with what it pulls in (TLS, directory and Kerberos
// clients) costs every process start its loading and relocation.
//
//   std::string error;
//   const eng::web::CurlLibrary* lib = eng::web::CurlLibrary::get(error);
//   if (!lib) return fail(error);  // "cannot load libcurl.so.4: ..."
//   CURL* easy = lib->easy_init();
#pragma once

#include <curl/curl.h>

#include <string>

namespace eng::web {

struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_escape) easy_escape;
    decltype(&curl_free) free;
    decltype(&curl_strequal) strequal;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_mime_init) mime_init;
    decltype(&curl_mime_free) mime_free;
    decltype(&curl_mime_addpart) mime_addpart;
    decltype(&curl_mime_name) mime_name;
    decltype(&curl_mime_data) mime_data;
    decltype(&curl_mime_filename) mime_filename;
    decltype(&curl_mime_type) mime_type;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_info_read) multi_info_read;

    // The library, loaded and initialised on the first call (thread-safe); null with the
    // reason in `error` when it cannot be loaded or lacks a function, on every call.
    static const CurlLibrary* get(std::string& error);
    // The library once get() has succeeded.
    static const CurlLibrary& loaded();
};

}  // namespace eng::web
