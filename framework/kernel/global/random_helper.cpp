/*
 * Draws numbers, percentages and distinct sets from one shared generator. A seeded run repeats
 * only if the same draws happen in the same order, so an added or removed draw changes the results
 * after it.
 */
#include "framework/kernel/global/random_helper.h"

#include <fmt/format.h>

#include "framework/data/clog.h"

namespace gf {
namespace {

std::uint32_t cryptoSeed() {
    std::random_device source;
    return source();
}

}  // namespace

std::mt19937& RandomHelper::Generator() {
    static std::mt19937 generator(cryptoSeed());
    return generator;
}

void RandomHelper::Seed(std::uint64_t seed) {
    // A seed that fits 32 bits goes in directly; a larger one is split so its high half counts:
    // 0x100000002 becomes the words 2 and 1.
    if (seed <= 0xFFFFFFFFu) {
        Generator().seed(std::uint32_t(seed));
        return;
    }
    std::seed_seq words{std::uint32_t(seed), std::uint32_t(seed >> 32)};
    Generator().seed(words);
}

int RandomHelper::Random(int min, int max) {
    // Returns without drawing, so the generator does not advance.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max)(Generator());
}

int RandomHelper::Random(std::span<const int> range) {
    if (range.size() > 1) return Random(range[0], range[1]);
    return range.empty() ? 0 : range[0];
}

bool RandomHelper::RandomPercent(int percent) {
    // The draw has 100 outcomes: 30 succeeds on 0 to 29, 0 never and 100 always.
    return Random(0, 99) < percent;
}

long long RandomHelper::drawBelow(long long n) {
    // n must be positive, or the upper bound falls below the lower one.
    return std::uniform_int_distribution<long long>(0, n - 1)(Generator());
}

std::optional<std::vector<int>> RandomHelper::Randoms(int count, int min, int max) {
    // max is excluded: [3, 7) holds four values, so count 4 passes and 5 fails.
    if (max - min < count) {
        CLog::Log(LogTAG::GFDefault, fmt::format("随机次数[{0}]大于区间值[{1}]", count, max - min));
        return std::nullopt;
    }
    if (max < min) {
        CLog::Log(LogTAG::GFDefault, fmt::format("随机区间值错误[{0}]小于[{1}]", max, min));
        return std::nullopt;
    }
    std::vector<int> candidates;
    for (int v = min; v < max; ++v) candidates.push_back(v);
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        int index = Random(0, int(candidates.size()) - 1);
        out.push_back(candidates[std::size_t(index)]);
        // Removing the pick keeps the results distinct.
        candidates.erase(candidates.begin() + index);
    }
    return out;
}

void RandomHelper::nullListError() {
    CLog::Error("权重随机集合不能为空");
}

}  // namespace gf
