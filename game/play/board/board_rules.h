// The board's rules on plain stacks of card kinds (bottom to top, 0 = no card): runs, drops,
// what the cup and the trash take, taps, and the two watchers (stuck and clogged boards). The
// scene components ask these and only show the answers.
#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace game {

inline constexpr int kCupRunMin = 10;  // a run reaches the cup or the trash from this length
inline constexpr float kTapRadius = 1.0f;

// What the stuck and clogged checks see of one box.
struct BoxLook {
    bool open = false;
    const std::vector<int>* ids = nullptr;  // none: the box has no card list
    int cardCount = 0;
};

class BoardRules {
public:
    static int TopKind(const std::vector<int>& ids) { return ids.empty() ? 0 : ids.back(); }
    // Cards from the top down that share the top card's kind.
    static int TopRunLength(const std::vector<int>& ids);
    static bool CanPutTo(const std::vector<int>& from, const std::vector<int>& to) {
        return TopKind(from) == TopKind(to) || TopKind(to) == 0;
    }
    // The ten top cards are of the top card's kind (callers ask boxes with 10 or more).
    static bool IsSameTopTen(const std::vector<int>& ids);
    // Not needed by the order, or needed and already delivered.
    static bool IsUseless(int kind, const std::vector<int>& needed,
                          const std::vector<int>& delivered);

    enum class CupAnswer { Refuse, Send, SendAndDeliver };
    static CupAnswer Cup(int upNum, int kind, bool useless) {
        if (upNum < kCupRunMin) return CupAnswer::Refuse;
        return !useless && kind > 0 ? CupAnswer::SendAndDeliver : CupAnswer::Send;
    }
    static bool TrashTakes(int upNum, bool useless) { return upNum > kCupRunMin - 1 && useless; }

    // The tap: the nearest card of an open box wins when it lies under kTapRadius; else the
    // index the window passed (a locked box lowers the lifted run).
    enum class TapAction { None, ClickNearest, ClickIndex, LowerSelected };
    struct TapResult {
        TapAction action = TapAction::None;
        int box = -1;
        bool answer = false;
    };
    class NearestCard {
    public:
        explicit NearestCard(eng::Vec3 point) : point_(point) {}
        void Offer(int box, eng::Vec3 cardPos);
        bool Found() const { return box_ >= 0; }
        int Box() const { return box_; }
        float Distance() const { return distance_; }

    private:
        eng::Vec3 point_;
        int box_ = -1;
        float distance_ = 0;
    };
    static TapResult Tap(const NearestCard& nearest, int boxIndex, bool indexBoxOpen);

    // True when a move is left: an open box without cards, with ten of a kind on top, two open
    // boxes showing the same top kind, or a box with room while cards can still be dealt.
    static bool CanMove(std::span<const BoxLook> boxes, int putMaxCardNum, bool canDeal);
    // Clogged: every open box holds cards and no two open top kinds match.
    enum class ClogAnswer { Clogged, TopsMatch, EmptyBox };
    static ClogAnswer Clog(std::span<const BoxLook> boxes);
    // Direction of a run crossing from one box to another: the dominant axis, signed.
    static eng::Vec3 CrossDirection(eng::Vec3 from, eng::Vec3 to);
};

}  // namespace game
