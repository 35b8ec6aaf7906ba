/*
 * Decides how many cards each box gets and which kinds, from lists passed in and the random
 * helper, keeping no state of its own. BuildPlan gathers the distracting kinds that Fresh excludes
 * and whose number TrimFresh counts; DrawKinds then fills the pool by weighted class.
 * PickDealIndex chooses a position in the pool but leaves the pool unchanged.
 */
#include "game/play/board/deal_rules.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/data/clog.h"
#include "game/play/level/level_orders.h"

namespace game {

namespace {
bool Has(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
}  // namespace

int DealRules::UniformIndex(int n) {
    // An empty list also gives 0, which is no valid position in it, so check for that before
    // indexing.
    return n >= 2 ? gf::RandomHelper::Random(0, n - 1) : 0;
}

// With 5 cards waiting, at most 3 per box and two open boxes with room, the plan is 3 and 1002,
// and the answer is 5. Entries are appended to plan and others; neither is cleared here.
int DealRules::BuildPlan(std::span<const DealBox> boxes, int perAddPutMaxNum, int waitCardNum,
                         const std::vector<int>& needed, std::vector<int>& plan,
                         std::vector<int>& others) {
    int a = 0;
    for (std::size_t j = 0; j < boxes.size(); ++j) {
        const DealBox& box = boxes[j];
        if (!box.open) continue;
        int b = std::min(perAddPutMaxNum, box.room);
        if (b <= 0) continue;
        if (waitCardNum < a + b) {
            // If the cards ran out exactly at the box before, this adds an entry with count 0.
            plan.push_back(int(j) * 1000 + (waitCardNum - a));
            a = waitCardNum;
            break;
        }
        // The count must stay below 1000, or it would spill into the box number.
        plan.push_back(int(j) * 1000 + b);
        if (box.ids)
            for (int kind : *box.ids)
                if (!Has(needed, kind) && !Has(others, kind)) others.push_back(kind);
        a += b;
    }
    return a;
}

void DealRules::Fresh(const std::vector<int>& levelDelivered, const std::vector<int>& others,
                      const std::vector<int>& needed, std::vector<int>& fresh) {
    // Repeats in levelDelivered are kept, so a kind listed twice is twice as likely in a uniform
    // draw and counts twice in TrimFresh.
    for (int kind : levelDelivered)
        if (!Has(others, kind) && !Has(needed, kind)) fresh.push_back(kind);
}

bool DealRules::TrimFresh(std::vector<int>& fresh, int othersCount, int kindLimit) {
    if (othersCount >= kindLimit) return false;
    // With a limit of 5 and 3 distracting kinds, 2 entries stay, and the surplus is removed at
    // random.
    int keep = kindLimit - othersCount;
    while (int(fresh.size()) > keep) fresh.erase(fresh.begin() + UniformIndex(int(fresh.size())));
    return true;
}

void DealRules::DrawKinds(int count, const std::vector<int>& weights,
                          const std::vector<int>& needed, const std::vector<int>& others,
                          const std::vector<int>& fresh, bool class2Allowed,
                          std::vector<int>& pool) {
    std::vector<ValueWeightInfo> classes;
    for (std::size_t k = 0; k < weights.size(); ++k) {
        if (k == 0 && needed.empty()) continue;
        if (k == 1 && others.empty()) continue;
        if (k == 2 && !(class2Allowed && !fresh.empty())) continue;
        classes.emplace_back(int(k), weights[k]);
    }
    if (classes.empty()) return;
    for (int i = 0; i < count; ++i) {
        // A single class is taken whatever its weight, without a weighted draw.
        int k = classes.size() == 1 ? classes.front().value
                                    : gf::RandomHelper::GetRandomWeight(classes)->value;
        const std::vector<int>* list = k == 0   ? &needed
                                       : k == 1 ? &others
                                       : k == 2 ? &fresh
                                                : nullptr;
        int kind = 0;
        if (list)
            kind = (*list)[std::size_t(UniformIndex(int(list->size())))];
        else if (!pool.empty())
            kind = pool.back();  // a class without a list repeats the kind drawn before it
        pool.push_back(kind);
    }
}

int DealRules::PickDealIndex(const std::vector<int>& pool, std::vector<int>& streak,
                             const std::vector<int>& sameProbConfigs, bool lastForBox) {
    int p = -1;
    if (!streak.empty() && !sameProbConfigs.empty()) {
        int n = int(streak.size());
        // The chance depends on the streak's length, and the last entry serves longer streaks:
        // with {60, 30}, one card in a row gives 60 percent, two or more give 30.
        int q = sameProbConfigs[std::size_t(std::min(n - 1, int(sameProbConfigs.size()) - 1))];
        int r = gf::RandomHelper::Random(1, 100);
        if (r <= q) {
            auto it = std::find(pool.begin(), pool.end(), streak.front());
            // When the pool has run out of the streak's kind, p stays -1 and the uniform pick
            // below takes over.
            p = it == pool.end() ? -1 : int(it - pool.begin());
            if (p >= 0) streak.push_back(pool[std::size_t(p)]);
            gf::CLog::Log(fmt::format("取相同的牌:{0}", p));
        }
    }
    if (p < 0) {
        p = UniformIndex(int(pool.size()));
        // A uniform pick starts a new streak of one, even if it happens to hit the same kind.
        streak.clear();
        if (!pool.empty()) streak.push_back(pool[std::size_t(p)]);
    }
    if (lastForBox) streak.clear();
    return p;
}

}  // namespace game
