// The bot's greedy policy, one decision on a settled board, in this order:
//   1. serve a needed, undelivered run of ten or more to the cup;
//   2. trash a useless run of ten or more;
//   3. merge equal tops towards ten: the shorter run onto the longer (ties: onto the lower
//      index), the merge that ends longest first, needed kinds before useless ones; here
//      only onto boxes with room;
//   4. use an empty box: lift the shortest top run off a mixed stack into it;
//   5. deal while there is stock and some open box has room;
//   6. the magnet, while its budget lasts, when a needed, undelivered kind has ten or more
//      cards on the open boxes (it delivers);
//   7. the extra-cards offer, while its video budget lasts, when the stock is out and some
//      open box has room: the deal button opens it, and its video adds cards to deal;
//   8. the clear offer, while its video budget lasts, when the board holds cards the order
//      cannot use and the game offers the clear: it has found the board clogged and offers it
//      once the player idles (the bot waits for it), or its countdown after a refusal shows
//      the tap that reopens it; never while the offer cools down after its last use;
//   9. the arrange, while its budget lasts, when nothing else moves and two boxes hold cards
//      (it unblocks);
//  10. a merge onto a full box, ranked as in 3: a move has no capacity limit, so the game
//      takes it; it comes last, since a full box is never dealt to again: ranked with the
//      merges of 3, it turned boards the tools could still save into stuck ones;
//   otherwise nothing is left (the caller tells stuck from soft-locked).
// The budgets are per level: each tool and each video offer (the order popup's larger
// reward, the extra cards, the clear) has its own count; 0 everywhere is pure play. An offer
// popup that is open when its budget is spent is declined, so no pause is left behind.
// Moving shorter onto longer only ever lengthens the longest run of a kind, so the policy
// cannot shuffle one run back and forth.
#pragma once

#include <string>

#include "tests/game/autoplay/probe.h"

namespace game::autoplay {

struct Decision {
    enum class Kind { None, Cup, Trash, Move, Deal, Magnet, Arrange, ExtraCards, Clear };
    Kind kind = Kind::None;
    int from = -1;
    int to = -1;
    std::string Text() const;
};

// What is left of the level's budgets: the tools and the two board offers' videos.
struct ToolsLeft {
    int magnet = 0, arrange = 0;
    int extraCards = 0, clear = 0;
};

Decision Decide(const BoardProbe& board, ToolsLeft tools = {});

}  // namespace game::autoplay
