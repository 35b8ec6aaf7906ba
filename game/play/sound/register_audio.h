// The sound components of the game's play folder.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace game {

void RegisterAudioComponents(eng::ComponentRegistry& registry);

}  // namespace game
