/*
 * Builds the order list in three passes. The first picks a weighted star for each row and counts
 * how often each star came up, the second draws that many milk teas per star, and the third walks
 * the rows again and deals each one the next tea of its star. The rows and the result therefore
 * have the same length and order, and a shortage ends in a warning and a fallback order, not in a
 * shorter list.
 */
#include "game/play/level/level_orders.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "framework/data/clog.h"
#include "game/play/shared/str_data_parser.h"

namespace game {

std::vector<MilkTeaProData> GenerateLevelOrders(
    const std::vector<std::vector<std::string>>& starWeights,
    const std::map<int, std::vector<int>>& milkTeaStarValue, bool guideOver, int guideOrderMilkID) {
    std::vector<int> stars(starWeights.size(), 0);
    // A vector, not a map, so the draws below run in the order the stars first appeared.
    std::vector<std::pair<int, int>> starCount;  // star -> count, in first-counted order
    std::map<int, std::vector<int>> taken;
    std::vector<ValueWeightInfo> entries;
    for (std::size_t row = 0; row < starWeights.size(); ++row) {
        entries.clear();
        for (const std::string& s : starWeights[row]) {
            auto fields = SplitText(s, '_');
            entries.emplace_back(ParseIntOrZero(fields[0]),
                                 fields.size() > 1 ? ParseIntOrZero(fields[1]) : 0);
        }
        const ValueWeightInfo* pick = gf::RandomHelper::GetRandomWeight(entries);
        // When no entry is picked the row gets star 0, which then goes through the same lookup as
        // any other star.
        int star = pick ? pick->value : 0;
        stars[row] = star;
        auto it = std::find_if(starCount.begin(), starCount.end(),
                               [&](const auto& e) { return e.first == star; });
        if (it == starCount.end())
            starCount.emplace_back(star, 1);
        else
            ++it->second;
    }
    for (auto [star, count] : starCount) {
        std::vector<int>& list = taken[star];
        auto found = milkTeaStarValue.find(star);
        if (found == milkTeaStarValue.end()) {
            gf::CLog::Warning(fmt::format("不存在星级为{0}的奶茶列表", star));
        } else {
            const std::vector<int>& teas = found->second;
            int n = int(teas.size());
            if (count < n) {
                if (auto positions = gf::RandomHelper::Randoms(count, 0, n))
                    for (int p : *positions) list.push_back(teas[std::size_t(p)]);
            } else {
                // With too few teas the whole list is taken in table order. If three rows share a
                // star that has two teas, both are taken, the warning below is logged and the
                // third row gets kFallbackMilkTeaId.
                list = teas;
            }
        }
        if (int(list.size()) < count)
            gf::CLog::Warning(fmt::format("星级为{0}的奶茶个数小于:{1}个", star, count));
    }
    std::vector<MilkTeaProData> orders;
    for (std::size_t k = 0; k < stars.size(); ++k) {
        std::vector<int>& list = taken[stars[k]];
        if (list.empty()) {
            gf::CLog::Warning(
                fmt::format("星级为{0}的奶茶随机个数有误，使用默认配置1001", stars[k]));
            orders.emplace_back(kFallbackMilkTeaId);
            continue;
        }
        int id = list.front();
        list.erase(list.begin());
        // The drawn tea has already left the list, so the guide's tea replaces it without handing
        // it to a later row. A first row that used the fallback never gets here.
        if (k == 0 && !guideOver) id = guideOrderMilkID;
        orders.emplace_back(id);
    }
    return orders;
}

}  // namespace game
