#include "framework/kernel/startup/startup_hooks.h"

#include "engine/assets/service.h"
#include "engine/core/player.h"
#include "engine/core/scenes.h"
#include "framework/data/clog.h"

namespace gf {

namespace {

StartupHooks& TheHooks() {
    static StartupHooks hooks;
    return hooks;
}

}  // namespace

void Startup::SetHooks(StartupHooks hooks) {
    TheHooks() = std::move(hooks);
}

const StartupHooks& Startup::Hooks() {
    return TheHooks();
}

void Startup::LoadLoaderScene() {
    // The loader scene ships with the program; the content bundles may not be readable yet.
    if (auto* assets = eng::player().get<eng::Assets>()) {
        auto scene = std::dynamic_pointer_cast<eng::SceneAsset>(
            assets->builtin(LoaderScene, eng::SceneAsset::kKind));
        if (scene) {
            eng::scenes().loadAsync(scene);
            return;
        }
    }
    eng::scenes().loadAsync(LoaderScene);
}

}  // namespace gf
