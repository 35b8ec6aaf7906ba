// The multi-game info table "GADConfig": for each mini-game of the package, how its content
// is delivered (in the base package or as an asset pack of the store's asset delivery).
// The file is one JSON array of {"GameIndex", "GameName", "GPAssetPackType", "GPAssetPackName"}.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

enum class GPAssetPackType { Disable = 0, InstallTime = 1, FastFollow = 2, Ondemand = 3 };

struct GameInfo {
    int GameIndex = 0;
    std::string GameName;
    ::sdk::GPAssetPackType GPAssetPackType = ::sdk::GPAssetPackType::Disable;
    std::string GPAssetPackName;
};

using GameInfoTable = std::map<std::string, GameInfo, std::less<>>;

// The table by game name; the first of two rows with the same name wins (a warning for the
// second). Nothing, with an error line naming the source, when the text is not an array of rows.
std::optional<GameInfoTable> ParseGameInfoTable(std::string_view text, std::string_view source);

}  // namespace sdk
