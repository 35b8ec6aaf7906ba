#include "engine/core/prefs.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/log.h"

namespace eng {

bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return fail("cannot open " + tmp.string());
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        fs::remove(tmp, ec);
        return fail("cannot write " + tmp.string());
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return fail("cannot replace " + path.string() + ": " + ec.message());
    }
    return true;
}

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) { load(); }

void Prefs::load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        // Keep the broken file for inspection rather than silently starting empty over it.
        auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
        auto aside = file_;
        aside += ".corrupt-" + std::to_string(stamp);
        std::error_code ec;
        std::filesystem::rename(file_, aside, ec);
        log::error("Preferences file ", file_.string(), " is corrupt; moved to ", aside.string());
        return;
    }
    for (auto& [key, v] : doc.items()) {
        if (!v.is_object() || !v.contains("t") || !v.contains("v")) continue;
        auto t = v["t"].get<std::string>();
        if (t == "i" && v["v"].is_number_integer()) values_[key] = v["v"].get<int>();
        else if (t == "f" && v["v"].is_number()) values_[key] = v["v"].get<float>();
        else if (t == "s" && v["v"].is_string()) values_[key] = v["v"].get<std::string>();
    }
}

int Prefs::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
}

float Prefs::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) return fallback;
    return std::get<float>(it->second);
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
    return std::get<std::string>(it->second);
}

void Prefs::setInt(const std::string& key, int value) { values_[key] = value; dirty_ = true; }
void Prefs::setFloat(const std::string& key, float value) { values_[key] = value; dirty_ = true; }
void Prefs::setString(const std::string& key, std::string value) { values_[key] = std::move(value); dirty_ = true; }
void Prefs::remove(const std::string& key) { dirty_ |= values_.erase(key) > 0; }
void Prefs::removeAll() { values_.clear(); dirty_ = true; }

bool Prefs::save() {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, v] : values_) {
        if (auto* i = std::get_if<int>(&v)) doc[key] = {{"t", "i"}, {"v", *i}};
        else if (auto* f = std::get_if<float>(&v)) doc[key] = {{"t", "f"}, {"v", *f}};
        else doc[key] = {{"t", "s"}, {"v", std::get<std::string>(v)}};
    }
    std::string error;
    if (!writeFileAtomic(file_, doc.dump(1), &error)) {
        log::error("Preferences not saved: ", error);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace eng
