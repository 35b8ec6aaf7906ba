/*
 * Builds lists of brand and logo ids, counted from 1, for the ranking rows. Both builders lay out
 * the ids in order, mix them with ShuffleCycle and fill further cells with random draws that may
 * repeat an id.
 */
#include "game/windows/brand_row.h"

#include <algorithm>
#include <numeric>

#include "framework/kernel/global/random_helper.h"

namespace game::MainMenu {

void ShuffleCycle(std::vector<int>& ids) {
    // Drawing from below i, never i itself, is what makes one single cycle; a list of one id or
    // none is left alone.
    for (int i = int(ids.size()) - 1; i >= 1; --i)
        std::swap(ids[std::size_t(gf::RandomHelper::Random(0, i - 1))], ids[std::size_t(i)]);
}

std::vector<int> RandomLogoCells(int images, int logoCount, int brandCount) {
    std::vector<int> values(std::size_t(std::max(logoCount, 0)));
    std::iota(values.begin(), values.end(), 1);
    ShuffleCycle(values);
    std::vector<int> cells;
    for (int j = 0; j < images; ++j)
        cells.push_back(j < logoCount ? values[std::size_t(j)]
                                      : gf::RandomHelper::Random(1, brandCount));
    return cells;
}

std::vector<int> MakeBrandRow(int animDifferentNum, int brandTotalNum) {
    int distinct = std::min(animDifferentNum, brandTotalNum);
    std::vector<int> ids(std::size_t(std::max(brandTotalNum, 0)));
    std::iota(ids.begin(), ids.end(), 1);
    // This way out is neither shuffled nor padded: 5 brands with animDifferentNum 7 give the five
    // ids 1 to 5, not seven cells.
    if (brandTotalNum == distinct) return ids;
    ShuffleCycle(ids);
    std::vector<int> row;
    row.reserve(kBrandRowCells);
    for (int s = 0; s < kBrandRowCells; ++s) {
        int v = s < distinct ? ids[std::size_t(s)] : gf::RandomHelper::Random(1, brandTotalNum);
        // The insert position stops at size - 1, so the first value drawn always ends up last in
        // the row.
        if (row.empty())
            row.push_back(v);
        else
            row.insert(row.begin() + gf::RandomHelper::Random(0, int(row.size()) - 1), v);
    }
    return row;
}

}  // namespace game::MainMenu
