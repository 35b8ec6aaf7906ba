// Answers the framework start-up's questions from the SDK layer: the SDK root at application
// start, its start-game callback, the host's game menu and other-engine games, the game id,
// the report layer's game start, the banner, and the audio manager's start, end and native
// effect player.
//
//   sdk::LinkStartup();          // before gf::APPInfo::InitializeApp()
#pragma once

namespace sdk {

void LinkStartup();
// The network layer's reports, app facts and the data managers' server hooks.
void LinkNetwork();
// The audio manager's native effect player: the platform tools' effect calls. Part of
// LinkStartup.
void LinkNativeEffects();

}  // namespace sdk
