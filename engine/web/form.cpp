#include "engine/web/form.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace eng::web {

namespace {
std::string escape(const std::string& text) {
    std::unique_ptr<char, decltype(&curl_free)> e(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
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
        if (!out.empty()) out += '&';
        out += escape(p.name);
        out += '=';
        out += escape(p.data);
    }
    return out;
}

}  // namespace eng::web
