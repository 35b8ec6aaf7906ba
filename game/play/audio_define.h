// The game's sound ids: rows of the sound table.
#pragma once

namespace game::AudioDefine {

inline constexpr int bgm_home = 1001;
inline constexpr int bgm_game = 1002;
inline constexpr int bubbling = 1003;
inline constexpr int deal = 1004;
inline constexpr int move = 1005;
inline constexpr int remove = 1006;
inline constexpr int click = 1009;
inline constexpr int litter = 1012;
inline constexpr int neworder = 1014;
inline constexpr int putdown = 1015;
inline constexpr int trashclose = 1017;
inline constexpr int trashopen = 1018;
inline constexpr int wrongClick = 1019;

}  // namespace game::AudioDefine
