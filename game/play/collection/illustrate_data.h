// IllustrateData: the saved collection ("IllustrateManager"): collected milk teas and brands,
// the title sequences, and the milk teas served in the current level run.
#pragma once

#include <string>
#include <vector>

namespace game {

struct IllustrateData {
    std::vector<int> hasUnLockMilkTea;
    int curGetTitleSequence = 1;
    int canGetTitleSequence = 1;
    std::vector<int> hasUnLockBrands;
    std::vector<int> curOrderId;

    std::string ToJson() const;
    // An empty text gives the defaults; a broken one the defaults and a warning.
    static IllustrateData FromJson(const std::string& json);
};

}  // namespace game
