// The bot's greedy policy, one decision on a settled board, in this order:
//   1. serve a needed, undelivered run of ten or more to the cup;
//   2. trash a useless run of ten or more;
//   3. merge equal tops towards ten: the shorter run onto the longer (ties: onto the lower
//      index), the merge that ends longest first, needed kinds before useless ones;
//   4. use an empty box: lift the shortest top run off a mixed stack into it;
//   5. deal while there is stock and some open box has room;
//   6. tools, while their budget lasts: the magnet when a needed, undelivered kind has ten or
//      more cards on the open boxes (it delivers), the arrange when nothing else moves and the
//      board holds cards (it unblocks);
//   otherwise nothing is left (the caller tells stuck from soft-locked).
// Moving shorter onto longer only ever lengthens the longest run of a kind, so the policy
// cannot shuffle one run back and forth.
#pragma once

#include <string>

#include "tests/game/autoplay/probe.h"

namespace game::autoplay {

struct Decision {
    enum class Kind { None, Cup, Trash, Move, Deal, Magnet, Arrange };
    Kind kind = Kind::None;
    int from = -1;
    int to = -1;
    std::string Text() const;
};

struct ToolsLeft {
    int magnet = 0, arrange = 0;
};

Decision Decide(const BoardProbe& board, ToolsLeft tools = {});

}  // namespace game::autoplay
