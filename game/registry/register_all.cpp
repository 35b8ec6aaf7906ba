#include "game/registry/register_all.h"

namespace game {

void RegisterAllComponents(eng::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
