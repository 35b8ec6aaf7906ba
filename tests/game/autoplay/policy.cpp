/*
 * Picks the bot's next action from a snapshot of the board by trying rules in a fixed order and
 * returning at the first that applies. Decide keeps no state between calls and changes neither the
 * board nor the budgets, so equal input gives an equal decision and the caller has to count what
 * is spent. BestMerge serves it twice, early for boxes with room and last for full ones.
 */
#include "tests/game/autoplay/policy.h"

#include <map>

#include "game/play/board/board_rules.h"

namespace game::autoplay {

std::string Decision::Text() const {
    switch (kind) {
        case Kind::Cup:
            return "cup " + std::to_string(from);
        case Kind::Trash:
            return "trash " + std::to_string(from);
        case Kind::Move:
            return "move " + std::to_string(from) + ">" + std::to_string(to);
        case Kind::Deal:
            return "deal";
        case Kind::Magnet:
            return "magnet";
        case Kind::Arrange:
            return "arrange";
        case Kind::ExtraCards:
            return "extra cards";
        case Kind::Clear:
            return "clear";
        case Kind::None:
            break;
    }
    return "none";
}

namespace {

// A needed, undelivered kind with ten or more cards over the open boxes.
bool MagnetDelivers(const BoardProbe& b) {
    std::map<int, int> count;
    for (const BoxProbe& box : b.boxes)
        if (box.open)
            for (int k : box.cards) ++count[k];
    // Buried cards count as well as top runs: 4, 3 and 3 cards of a needed kind in three open
    // boxes make the ten.
    for (auto [kind, n] : count)
        if (n >= kCupRunMin && !b.Useless(kind)) return true;
    return false;
}

// Equal tops, the shorter run onto the longer, the longest result first; onto boxes with room
// or, when full is set, onto full ones. A move takes the whole run whatever the receiving box
// holds.
Decision BestMerge(const BoardProbe& b, bool full) {
    const int n = int(b.boxes.size());
    Decision best;
    int bestScore = -1;
    for (int s = 0; s < n; ++s) {
        const BoxProbe& from = b.boxes[std::size_t(s)];
        // Top 0 marks an empty box; without this check two empty boxes would pass as equal tops.
        if (!from.open || from.top == 0) continue;
        for (int t = 0; t < n; ++t) {
            const BoxProbe& to = b.boxes[std::size_t(t)];
            if (t == s || !to.open || to.top != from.top || (to.room <= 0) != full) continue;
            if (to.run < from.run || (to.run == from.run && t > s)) continue;
            // Doubling the length lets the bonus for a needed kind break ties only: 3 onto 5
            // scores 17 when needed and 16 when useless, while a useless 9 scores 18 and beats
            // both. With room for 2, a run of 4 counts as 2.
            int score = (to.run + (full ? from.run : std::min(from.run, to.room))) * 2 +
                        (b.Useless(from.top) ? 0 : 1);
            if (score > bestScore) {
                bestScore = score;
                best = {Decision::Kind::Move, s, t};
            }
        }
    }
    return best;
}

}  // namespace

Decision Decide(const BoardProbe& b, ToolsLeft tools) {
    const int n = int(b.boxes.size());
    auto open = [&](int i) { return b.boxes[std::size_t(i)].open; };
    for (int i = 0; i < n; ++i) {
        const BoxProbe& box = b.boxes[std::size_t(i)];
        if (open(i) && box.run >= kCupRunMin && !b.Useless(box.top))
            return {Decision::Kind::Cup, i, -1};
    }
    for (int i = 0; i < n; ++i) {
        const BoxProbe& box = b.boxes[std::size_t(i)];
        if (open(i) && box.run >= kCupRunMin && b.Useless(box.top))
            return {Decision::Kind::Trash, i, -1};
    }
    if (Decision merge = BestMerge(b, false); merge.kind != Decision::Kind::None) return merge;
    for (int t = 0; t < n; ++t) {
        if (!open(t) || !b.boxes[std::size_t(t)].cards.empty()) continue;
        int source = -1;
        for (int s = 0; s < n; ++s) {
            const BoxProbe& from = b.boxes[std::size_t(s)];
            // A stack of one kind is no source: lifting all of it would just swap which box is
            // empty, and could repeat for ever.
            if (!open(s) || int(from.cards.size()) <= from.run) continue;
            if (source < 0 || from.run < b.boxes[std::size_t(source)].run) source = s;
        }
        if (source >= 0) return {Decision::Kind::Move, source, t};
        // The source does not depend on the target, so when the first empty box finds none,
        // another would not either.
        break;
    }
    bool room = false;
    for (int i = 0; i < n; ++i) room = room || (open(i) && b.boxes[std::size_t(i)].room > 0);
    if (b.stock > 0 && room) return {Decision::Kind::Deal};
    if (tools.magnet > 0 && MagnetDelivers(b)) return {Decision::Kind::Magnet};
    if (tools.extraCards > 0 && b.stock <= 0 && room) return {Decision::Kind::ExtraCards};
    if (tools.clear > 0 && !b.clearCooling && (b.clearArmed || b.clearCountdown) &&
        b.UselessCards() > 0)
        return {Decision::Kind::Clear};
    int filled = 0;
    for (int i = 0; i < n; ++i) filled += open(i) && !b.boxes[std::size_t(i)].cards.empty();
    if (tools.arrange > 0 && filled >= 2) return {Decision::Kind::Arrange};
    return BestMerge(b, true);
}

}  // namespace game::autoplay
