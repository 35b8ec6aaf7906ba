/*
 * Loads a flat map of strings from one JSON file at construction and answers reads from memory.
 * Each change that goes through rewrites the whole file, so memory is changed first and then
 * saved.
 */
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/files/atomic_write.h"
#include "engine/core/log.h"
#include "platform/services/services.h"

namespace plat {

MiniGameStore::MiniGameStore(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_);
    if (!in) return;
    // With exceptions off, malformed text gives a discarded value, which is_object() refuses like
    // an array.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        eng::log::warning("Mini-game store ", file_.string(),
                          " is not a JSON object; starting empty");
        return;
    }
    for (auto& [k, v] : j.items())
        if (v.is_string()) values_[k] = v.get<std::string>();
}

std::optional<std::string> MiniGameStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MiniGameStore::set(const std::string& key, std::string value) {
    values_[key] = std::move(value);
    save();
}

void MiniGameStore::remove(const std::string& key) {
    // An unknown key leaves the file untouched.
    if (values_.erase(key)) save();
}

void MiniGameStore::clear() {
    values_.clear();
    save();
}

bool MiniGameStore::save() const {
    if (eng::writeFileAtomic(file_, nlohmann::json(values_).dump(2))) return true;
    eng::log::warning("Mini-game store: cannot write ", file_.string());
    return false;
}

}  // namespace plat
