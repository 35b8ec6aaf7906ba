/*
 * Collects the parts of a form and turns its text fields into a url-encoded body. Parts keep the
 * order they were added in, and a single file part makes multipart() true, in which case a sender
 * walks parts() instead of using encoded().
 */
#include "engine/web/form.h"

#include <algorithm>
#include <memory>

#include "engine/web/curl_library.h"

namespace eng::web {

namespace {
// Empty without the library: the form cannot be sent then either.
std::string escape(const std::string& text) {
    std::string error;
    const CurlLibrary* lib = CurlLibrary::get(error);
    if (!lib) return {};
    // curl allocates the escaped text, so curl's own free has to release it; the caller gets a
    // copy.
    std::unique_ptr<char, decltype(lib->free)> e(
        lib->easy_escape(nullptr, text.data(), static_cast<int>(text.size())), lib->free);
    return e ? std::string(e.get()) : std::string();
}
}  // namespace

void Form::addField(std::string name, std::string value) {
    parts_.push_back({.name = std::move(name), .data = std::move(value)});
}

void Form::addBinaryData(std::string name, std::string data, std::string fileName,
                         std::string mimeType) {
    parts_.push_back({.name = std::move(name),
                      .data = std::move(data),
                      .file = true,
                      .fileName = std::move(fileName),
                      .mimeType = std::move(mimeType)});
}

bool Form::multipart() const {
    return std::any_of(parts_.begin(), parts_.end(), [](const Part& p) { return p.file; });
}

std::string Form::encoded() const {
    std::string out;
    for (const Part& p : parts_) {
        if (p.file) continue;
        // After the first field out holds at least "=", so the separator is right even for an
        // empty name and value, and skipped files leave no stray "&".
        if (!out.empty()) out += '&';
        out += escape(p.name);
        out += '=';
        out += escape(p.data);
    }
    return out;
}

}  // namespace eng::web
