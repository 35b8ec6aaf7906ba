/*
 * Loads libcurl at run time and hands out one table of its functions for the whole process. The
 * first call to either accessor triggers load(), which opens the library, fills the table by name
 * and runs curl's global setup; later calls only read the stored outcome. Success or failure is
 * fixed by that first attempt and not retried.
 */
#include "engine/web/curl_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace eng::web {

namespace {

constexpr const char* kLibrary = "libcurl.so.4";

struct Loaded {
    CurlLibrary lib{};
    std::string error;  // empty once loaded
};

// Stores the symbol as whatever type the table's field has, so a name paired with the wrong field
// would still compile. The first missing name stays in error; later lookups run but leave it
// alone.
template <class F>
bool bind(void* handle, const char* name, F& fn, std::string& error) {
    fn = reinterpret_cast<F>(::dlsym(handle, name));
    if (!fn && error.empty()) error = std::string(kLibrary) + " lacks " + name;
    return fn != nullptr;
}

Loaded load() {
    Loaded out;
    // Never closed: transfers may run until the process ends.
    void* h = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        // dlerror() may return null, which must not reach the string concatenation.
        const char* why = ::dlerror();
        out.error = std::string("cannot load ") + kLibrary + ": " + (why ? why : "unknown error");
        return out;
    }
    CurlLibrary& l = out.lib;
    std::string& e = out.error;
    bind(h, "curl_global_init", l.global_init, e);
    bind(h, "curl_easy_init", l.easy_init, e);
    bind(h, "curl_easy_cleanup", l.easy_cleanup, e);
    bind(h, "curl_easy_setopt", l.easy_setopt, e);
    bind(h, "curl_easy_getinfo", l.easy_getinfo, e);
    bind(h, "curl_easy_strerror", l.easy_strerror, e);
    bind(h, "curl_easy_escape", l.easy_escape, e);
    bind(h, "curl_free", l.free, e);
    bind(h, "curl_strequal", l.strequal, e);
    bind(h, "curl_slist_append", l.slist_append, e);
    bind(h, "curl_slist_free_all", l.slist_free_all, e);
    bind(h, "curl_mime_init", l.mime_init, e);
    bind(h, "curl_mime_free", l.mime_free, e);
    bind(h, "curl_mime_addpart", l.mime_addpart, e);
    bind(h, "curl_mime_name", l.mime_name, e);
    bind(h, "curl_mime_data", l.mime_data, e);
    bind(h, "curl_mime_filename", l.mime_filename, e);
    bind(h, "curl_mime_type", l.mime_type, e);
    bind(h, "curl_multi_init", l.multi_init, e);
    bind(h, "curl_multi_cleanup", l.multi_cleanup, e);
    bind(h, "curl_multi_add_handle", l.multi_add_handle, e);
    bind(h, "curl_multi_remove_handle", l.multi_remove_handle, e);
    bind(h, "curl_multi_perform", l.multi_perform, e);
    bind(h, "curl_multi_poll", l.multi_poll, e);
    bind(h, "curl_multi_wakeup", l.multi_wakeup, e);
    bind(h, "curl_multi_info_read", l.multi_info_read, e);
    // Tested first because global_init itself is null if its lookup failed.
    if (e.empty() && l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        e = std::string(kLibrary) + " does not initialise";
    return out;
}

// A function-local static is initialised once even when several threads arrive together; the
// others wait until load() has returned.
const Loaded& once() {
    static const Loaded loaded = load();
    return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::get(std::string& error) {
    const Loaded& l = once();
    if (!l.error.empty()) {
        error = l.error;
        return nullptr;
    }
    return &l.lib;
}

const CurlLibrary& CurlLibrary::loaded() {
    const Loaded& l = once();
    if (!l.error.empty()) throw std::logic_error("libcurl used before it loaded: " + l.error);
    return l.lib;
}

}  // namespace eng::web
