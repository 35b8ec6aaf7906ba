/*
 * Reads a JSON array of rows into a map keyed by game name. A malformed row rejects the whole
 * table, while a repeated name only skips that row.
 */
#include "sdk/core/game_info.h"

#include <nlohmann/json.hpp>

#include "framework/data/clog.h"

namespace sdk {

std::optional<GameInfoTable> ParseGameInfoTable(std::string_view text, std::string_view source) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    // A failed parse gives a discarded value, which is no array either, so one test covers both
    // cases.
    if (!j.is_array()) {
        gf::CLog::Error(std::string(source) + ": 多玩法信息表不是JSON数组");
        return std::nullopt;
    }
    GameInfoTable table;
    for (const auto& row : j) {
        if (!row.is_object()) {
            gf::CLog::Error(std::string(source) + ": 多玩法信息表的行不是JSON对象: " + row.dump());
            return std::nullopt;
        }
        GameInfo info;
        // value() falls back to the default only for a missing key; a value of the wrong type
        // throws and ends the read.
        try {
            info.GameIndex = row.value("GameIndex", 0);
            info.GameName = row.value("GameName", std::string());
            info.GPAssetPackType = static_cast<GPAssetPackType>(row.value("GPAssetPackType", 0));
            info.GPAssetPackName = row.value("GPAssetPackName", std::string());
        } catch (const nlohmann::json::exception& e) {
            gf::CLog::Error(std::string(source) + ": 多玩法信息表的行无法读取: " + row.dump() +
                            " (" + e.what() + ")");
            return std::nullopt;
        }
        if (table.count(info.GameName)) {
            gf::CLog::Warning("多玩法信息表中有重复的GameName=[" + info.GameName + "]");
            continue;
        }
        table.emplace(info.GameName, std::move(info));
    }
    return table;
}

}  // namespace sdk
