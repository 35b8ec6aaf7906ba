// The brand logos of one ranking row: seven cells from 1..total, the first `distinct` of them
// different (a single-cycle shuffle), the rest random, each after the first inserted at a random
// place before the end. With as many distinct cells as there are, all of them in order.
#pragma once

#include <vector>

namespace game::MainMenu {

inline constexpr int kBrandRowCells = 7;

std::vector<int> MakeBrandRow(int animDifferentNum, int brandTotalNum);
// Every element leaves its place: i from the last down to 1 swaps with one of [0, i - 1].
void ShuffleCycle(std::vector<int>& ids);
// The cells of a fixed area row's logo images: 1..logoCount in a single-cycle order, then
// random cells of 1..brandCount for the images beyond.
std::vector<int> RandomLogoCells(int images, int logoCount, int brandCount);

}  // namespace game::MainMenu
