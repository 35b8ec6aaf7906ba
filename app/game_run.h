// The game itself: the player's systems, the simulated phone, then the start-up chain from the
// application step through the loader scene to the game's start.
#pragma once

#include "app/options.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/render/renderer.h"

namespace app {

// The renderer the command line asks for: window or headless, size, screenshot.
eng::RenderOptions RenderOptionsOf(const Options& options, std::string title);

int runGame(eng::Player& player, const Options& options);
// Everything runGame does before it runs the frames; non-zero when the player cannot start.
int startGame(eng::Player& player, const Options& options);
// The screen point at the middle of a UI object, where a scripted tap lands.
eng::Vec2 centreOf(eng::Object* o);

}  // namespace app
