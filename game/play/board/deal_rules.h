// Dealing on plain data: the plan (box x 1000 + count per box with room), the three weighted
// classes of kinds (needed by the order, distracting kinds on the board, kinds delivered earlier
// in the level) and the per-box streaks of repeated kinds.
#pragma once

#include <span>
#include <vector>

namespace game {

struct DealBox {
    bool open = false;
    int room = 0;                           // GetCanInCardNum
    const std::vector<int>* ids = nullptr;  // the saved stack
};

class DealRules {
public:
    static int PlanBox(int entry) { return entry / 1000; }
    static int PlanCount(int entry) { return entry % 1000; }

    // Fills plan and others (distracting kinds of the planned boxes, first seen first); answers
    // the number of cards planned.
    static int BuildPlan(std::span<const DealBox> boxes, int perAddPutMaxNum, int waitCardNum,
                         const std::vector<int>& needed, std::vector<int>& plan,
                         std::vector<int>& others);
    // Kinds delivered earlier in the level that are neither on the board nor needed.
    static void Fresh(const std::vector<int>& levelDelivered, const std::vector<int>& others,
                      const std::vector<int>& needed, std::vector<int>& fresh);
    // Trims fresh to the kind limit; answers whether class 2 may be drawn.
    static bool TrimFresh(std::vector<int>& fresh, int othersCount, int kindLimit);
    // Draws count kinds into pool. A class takes part only when its list has kinds (class 0
    // too: an order without needed kinds deals nothing rather than reading past a list).
    static void DrawKinds(int count, const std::vector<int>& weights,
                          const std::vector<int>& needed, const std::vector<int>& others,
                          const std::vector<int>& fresh, bool class2Allowed,
                          std::vector<int>& pool);
    // Position in pool of the next kind; streak holds the kinds dealt in a row into this box.
    static int PickDealIndex(const std::vector<int>& pool, std::vector<int>& streak,
                             const std::vector<int>& sameProbConfigs, bool lastForBox);
    // A uniform position of a list of n entries (0 below two).
    static int UniformIndex(int n);
};

}  // namespace game
