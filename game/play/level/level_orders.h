// The milk teas of a fresh level: one weighted star per order row, then milk teas of each star
// drawn without repetition; milk tea 1001 stands in when a star runs out.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/kernel/global/random_helper.h"
#include "game/play/level/milk_tea_pro.h"

namespace game {

// The weighted value of the game's random choices.
struct ValueWeightInfo : gf::RandomObject {
    int value = 0;
    ValueWeightInfo(int v, int weight) : value(v) { Weight = weight; }
};

inline constexpr int kFallbackMilkTeaId = 1001;

// starWeights: each order row's "star_weight" strings, in table order. While the guide runs the
// first order drawn from a list becomes guideOrderMilkID.
std::vector<MilkTeaProData> GenerateLevelOrders(
    const std::vector<std::vector<std::string>>& starWeights,
    const std::map<int, std::vector<int>>& milkTeaStarValue, bool guideOver, int guideOrderMilkID);

}  // namespace game
