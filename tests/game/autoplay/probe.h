// What the bot may know of the game: read-only looks at the board, the order and the busy
// flags, the same things a player sees on the screen.
#pragma once

#include <string>
#include <vector>

namespace game::autoplay {

struct BoxProbe {
    bool open = false;
    int rule = 0;            // the lock rule's code
    std::vector<int> cards;  // bottom to top
    int top = 0;             // kind on top, 0 when empty
    int run = 0;             // cards of the top kind from the top down
    int room = 0;            // cards it still takes
};

struct BoardProbe {
    std::vector<BoxProbe> boxes;
    std::vector<int> needed;     // the order's ingredients
    std::vector<int> delivered;  // of them, already in the cup
    int stock = 0;
    int order = 0;  // 1-based
    int totalOrders = 0;
    bool levelOver = false;
    // The clear offer: the game has found the board clogged and offers the clear once the
    // player idles (armed), the countdown after a refusal shows its tap area (countdown), or the
    // offer is cooling down after its last use and will not come (cooling).
    bool clearArmed = false, clearCountdown = false, clearCooling = false;
    // Why the board cannot take a tap now (empty when it can).
    std::string busy;

    bool Needs(int kind) const;
    bool Delivered(int kind) const;
    bool Useless(int kind) const { return !Needs(kind) || Delivered(kind); }
    // Cards on open boxes of a kind the order cannot use: what a clear would take away.
    int UselessCards() const;
    std::string Dump() const;
};

// The live game's board, or an empty probe with busy "no board".
BoardProbe ReadBoard();

}  // namespace game::autoplay
