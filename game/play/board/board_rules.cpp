/*
 * Decides runs, taps and stuck boards from plain values, without touching the scene. Kind lists
 * run bottom to top, so the back of a list is the card on top. CanMove and Clog walk the open
 * boxes in order and compare each top with the ones before it, so a pair is tested once, when its
 * later box is reached.
 */
#include "game/play/board/board_rules.h"

#include <algorithm>
#include <cmath>

namespace game {

int BoardRules::TopRunLength(const std::vector<int>& ids) {
    if (ids.empty()) return 0;
    int top = ids.back();
    int n = 0;
    // {3, 5, 5} gives 2: the walk stops at the 3.
    for (auto it = ids.rbegin(); it != ids.rend() && *it == top; ++it) ++n;
    return n;
}

bool BoardRules::IsSameTopTen(const std::vector<int>& ids) {
    if (ids.size() < std::size_t(kCupRunMin)) return false;
    int top = ids.back();
    // With 12 cards this checks indexes 2 to 11.
    for (std::size_t i = ids.size() - std::size_t(kCupRunMin); i < ids.size(); ++i)
        if (ids[i] != top) return false;
    return true;
}

bool BoardRules::IsUseless(int kind, const std::vector<int>& needed,
                           const std::vector<int>& delivered) {
    bool isNeeded = std::find(needed.begin(), needed.end(), kind) != needed.end();
    bool has = std::find(delivered.begin(), delivered.end(), kind) != delivered.end();
    return !isNeeded || has;
}

void BoardRules::NearestCard::Offer(int box, eng::Vec3 cardPos) {
    float d = eng::Vec3::distance(cardPos, point_);
    // The first box offered is taken at any distance; on a tie the earlier one stays.
    if (box_ < 0 || d < distance_) {
        box_ = box;
        distance_ = d;
    }
}

BoardRules::TapResult BoardRules::Tap(const NearestCard& nearest, int boxIndex, bool indexBoxOpen) {
    // A card exactly 1.0 away does not count, and the passed index decides; answer is true only on
    // that path.
    if (nearest.Found() && nearest.Distance() < kTapRadius)
        return {TapAction::ClickNearest, nearest.Box(), false};
    if (boxIndex >= 0)
        return {indexBoxOpen ? TapAction::ClickIndex : TapAction::LowerSelected, boxIndex, true};
    return {};
}

namespace {

// Whether an open box before `at` shows `top`. Those boxes all have cards: the walks below
// answer at the first open box without.
bool TopShownBefore(std::span<const BoxLook> boxes, std::size_t at, int top) {
    for (std::size_t j = 0; j < at; ++j)
        if (boxes[j].open && BoardRules::TopKind(*boxes[j].ids) == top) return true;
    return false;
}

}  // namespace

bool BoardRules::CanMove(std::span<const BoxLook> boxes, int putMaxCardNum, bool canDeal) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const BoxLook& b = boxes[i];
        if (!b.open) continue;
        // This exit also guards the steps below, which dereference ids.
        if (!b.ids || b.cardCount == 0 || (canDeal && b.cardCount < putMaxCardNum)) return true;
        if (b.cardCount >= kCupRunMin && IsSameTopTen(*b.ids)) return true;
        if (TopShownBefore(boxes, i, TopKind(*b.ids))) return true;
    }
    return false;
}

BoardRules::ClogAnswer BoardRules::Clog(std::span<const BoxLook> boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const BoxLook& b = boxes[i];
        if (!b.open) continue;
        if (!b.ids || b.cardCount == 0) return ClogAnswer::EmptyBox;
        // Unlike in CanMove, a run of ten or free room does not count here.
        if (TopShownBefore(boxes, i, TopKind(*b.ids))) return ClogAnswer::TopsMatch;
    }
    return ClogAnswer::Clogged;
}

eng::Vec3 BoardRules::CrossDirection(eng::Vec3 from, eng::Vec3 to) {
    eng::Vec3 d = to - from;
    float len = d.length();
    // Points closer than 1e-5 give a zero vector, which ends as up (0, 1, 0), because equal axes
    // go vertical. An offset of (3, -1) gives (1, 0, 0).
    d = len > 1e-5f ? d / len : eng::Vec3{};
    auto sign = [](float v) { return v >= 0 ? 1.0f : -1.0f; };
    if (std::fabs(d.x) > std::fabs(d.y)) return {sign(d.x), 0, 0};
    return {0, sign(d.y), 0};
}

}  // namespace game
