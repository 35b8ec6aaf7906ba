// The game's sound ids: rows of the sound table "AudioConfig".
#pragma once

namespace game {

// Names the sound ids as compile-time constants, so that a caller passes AudioDefine::bgm_game to
// PlayAudio and not a bare number. The values run from 1001 to 1019 without a gap, and All repeats
// the nineteen in ascending order for code that walks them. Nothing ties the array to the
// constants, so a new id has to be added in both places.
struct AudioDefine {
    static constexpr int bgm_home = 1001;
    static constexpr int bgm_game = 1002;
    static constexpr int bubbling = 1003;
    static constexpr int deal = 1004;
    static constexpr int move = 1005;
    static constexpr int remove = 1006;
    static constexpr int bubbletea = 1007;
    static constexpr int character = 1008;
    static constexpr int click = 1009;
    static constexpr int dailyorder = 1010;
    static constexpr int ingredient = 1011;
    static constexpr int litter = 1012;
    static constexpr int magnet = 1013;
    static constexpr int neworder = 1014;
    static constexpr int putdown = 1015;
    static constexpr int sort = 1016;
    static constexpr int trashclose = 1017;
    static constexpr int trashopen = 1018;
    static constexpr int wrongClick = 1019;

    // Every id, in table order.
    static constexpr int All[] = {bgm_home,   bgm_game,   bubbling,  deal,      move,
                                  remove,     bubbletea,  character, click,     dailyorder,
                                  ingredient, litter,     magnet,    neworder,  putdown,
                                  sort,       trashclose, trashopen, wrongClick};
};

}  // namespace game
