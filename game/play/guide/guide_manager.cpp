/*
 * Turns the guide record into JSON text and back, with a fresh record for text it cannot use.
 */
#include "game/play/guide/guide_manager.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {
constexpr std::size_t kMaxRecordBytes = 4096;
}

GuideData GuideData::FromJson(const std::string& json) {
    GuideData d;
    if (json.empty() || json.size() > kMaxRecordBytes) return d;
    // With exceptions off, bad text comes back as a discarded value, which the next line catches.
    auto j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return d;
    if (auto it = j.find("guideIsOver"); it != j.end() && it->is_boolean())
        d.guideIsOver = it->get<bool>();
    return d;
}

std::string GuideData::ToJson() const {
    return nlohmann::json{{"guideIsOver", guideIsOver}}.dump();
}

}  // namespace game
