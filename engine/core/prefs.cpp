/*
 * Keeps typed values in memory, read once at construction and written back as JSON by save(). Each
 * entry carries its kind beside the value, so an int and a float stay distinct across a reload.
 * Changes set dirty_, which lets save() skip the write when the file already matches.
 */
#include "engine/core/prefs.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/files/atomic_write.h"
#include "engine/core/files/keep_aside.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// One stored value {"t": "i"|"f"|"s", "v": value}; the reason it is malformed, or empty.
template <class Values>
std::string readEntry(const nlohmann::json& v, const std::string& key, Values& out) {
    const std::string where = "\"" + key + "\"";
    if (!v.is_object() || !v.contains("t") || !v.contains("v"))
        return where + ": expected {\"t\": kind, \"v\": value}";
    const auto& t = v["t"];
    const auto& value = v["v"];
    if (!t.is_string()) return where + ".t: expected a text";
    int i = 0;
    float f = 0;
    // A known kind whose value does not fit falls through to the error: {"t": "i", "v": "7"} is
    // refused because its value is a text.
    if (t == "i" &&
        toInt(value, i, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        out[key] = i;
    else if (t == "f" && toFloat(value, f))
        out[key] = f;
    else if (t == "s" && value.is_string())
        out[key] = value.get<std::string>();
    else
        return where + ".v: expected a value of kind " + t.dump();
    return {};
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

void Prefs::load() {
    std::ifstream in(file_, std::ios::binary);
    // A file that cannot be opened counts as a first start: no values and no log line.
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto doc = parseJson(text.str(), why);
    if (doc && !doc->is_object()) why = "expected an object";
    // Entries gather here first, so one bad entry rejects the whole file instead of leaving half
    // of it in values_.
    std::map<std::string, Value> read;
    if (why.empty()) {
        for (auto& [key, v] : doc->items()) {
            why = readEntry(v, key, read);
            if (!why.empty()) break;
        }
    }
    if (!why.empty()) {
        // Keep the broken file for inspection rather than silently starting empty over it.
        std::string moveError;
        if (auto aside = keepAside(file_, &moveError))
            log::error("Preferences file ", file_.string(), " is corrupt (", why, "); moved to ",
                       aside->string());
        else
            log::error("Preferences file ", file_.string(), " is corrupt (", why, "); ", moveError);
        // values_ is empty and dirty_ false here, so save() leaves a file that could not be moved
        // alone until something is set or removeAll() is called.
        return;
    }
    values_ = std::move(read);
}

int Prefs::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    // The stored type must match exactly, with no conversion: after setInt("n", 3), getFloat("n",
    // 1.5f) returns 1.5.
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

void Prefs::setInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_ = true;
}
void Prefs::setFloat(const std::string& key, float value) {
    // The file format has no form for NaN or infinities: refused here, not written as null.
    if (!std::isfinite(value)) {
        log::error("Preference ", key, " not set: ", value, " is not a finite number");
        return;
    }
    values_[key] = value;
    dirty_ = true;
}
void Prefs::setString(const std::string& key, std::string value) {
    values_[key] = std::move(value);
    dirty_ = true;
}
void Prefs::remove(const std::string& key) {
    // Removing an absent key does not ask for a write, and |= keeps a change still waiting to be
    // saved.
    dirty_ |= values_.erase(key) > 0;
}
void Prefs::removeAll() {
    values_.clear();
    // Without this the next save() would be skipped and the old values would return on reload.
    dirty_ = true;
}

bool Prefs::save() {
    // Nothing changed since the file was read or written: it already holds these values.
    std::error_code ec;
    // Unchanged values are still written when the file has gone missing. Passing ec makes a failed
    // check read as missing instead of throwing.
    if (!dirty_ && (values_.empty() || std::filesystem::exists(file_, ec))) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, v] : values_) {
        if (auto* i = std::get_if<int>(&v))
            doc[key] = {{"t", "i"}, {"v", *i}};
        else if (auto* f = std::get_if<float>(&v))
            doc[key] = {{"t", "f"}, {"v", *f}};
        else
            doc[key] = {{"t", "s"}, {"v", std::get<std::string>(v)}};
    }
    std::string error;
    // On failure dirty_ stays as it was, so a later save() tries again.
    if (!writeFileAtomic(file_, doc.dump(1), &error)) {
        log::error("Preferences not saved: ", error);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace eng
