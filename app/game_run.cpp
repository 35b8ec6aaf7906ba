/*
 * Brings the player from empty to the loader scene, for the game and for demos that run over it.
 * The renderer comes early because its failure is the one that stops the start. Input, UI, the
 * simulated device and the platform services follow, and only then the start-up chain, which may
 * look for them. No frames run here: the caller must run them for the game to get past the loader.
 */
#include "app/game_run.h"

#include "engine/assets/assets.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "framework/kernel/startup/app_info.h"
#include "framework/kernel/startup/startup_hooks.h"
#include "framework/net/remote_log_manager.h"
#include "game/registry/register_all.h"
#include "platform/device/device.h"
#include "platform/overlay/ad_overlay.h"
#include "platform/services/services.h"
#include "sdk/core/platform_services.h"
#include "sdk/startup/startup_links.h"

namespace app {

eng::RenderOptions RenderOptionsOf(const Options& o, std::string title) {
    return {.headless = o.headless,
            .width = o.width,
            .height = o.height,
            .title = std::move(title),
            .windowRenderer = o.renderer,
            .screenshotPath = o.screenshot,
            .screenshotFrame = o.screenshotFrame};
}

int startGame(eng::Player& player, const Options& o) {
    game::RegisterAllComponents(player.components());
    eng::Assets::install(player);  // templates and scenes resolve from the packed bundles
    auto& renderer = eng::startRenderer(player, RenderOptionsOf(o, "Milk Tea"));
    if (!renderer.ok()) {
        eng::log::error(renderer.error());
        return 1;
    }
    eng::startInput(player);
    eng::startUi(player);
    eng::gui::startGui(player);  // the debugging windows and the simulated adverts draw with it
    plat::Device::install(player, o.deviceProfile);
    plat::AdOverlay::install(player);  // rewarded videos and interstitials go full screen
    player.set(std::make_shared<sdk::PlatformServices>(sdk::PlatformServices{
        .startCrashAgent = [] { plat::CrashAgent::start(); },
        .startAutomationServer = [&player] { plat::startAutomationServer(player, true); }}));
    sdk::LinkStartup();
    gf::APPInfo::InitializeApp();
    // The remote log collector is a deployment choice: only a build given its host has one.
    if (!gf::RemoteLogManager::Host.empty()) gf::RemoteLogManager::Instance();
    gf::Startup::LoadLoaderScene();
    eng::log::info("Player started (", o.headless ? "headless" : "window", ")");
    return 0;
}

// Averages two opposite corners: (10, 20) and (110, 60) give (60, 40). Null gives a
// value-initialised point, which callers can't tell from a real one, and an object without a
// RectTransform gains one.
eng::Vec2 centreOf(eng::Object* o) {
    if (!o) return {};
    eng::Vec2 c[4];
    o->getOrAdd<eng::RectTransform>().screenCorners(c);
    return (c[0] + c[2]) * 0.5f;
}

int runGame(eng::Player& player, const Options& o) {
    if (int rc = startGame(player, o)) return rc;
    player.run(o.frames);
    eng::log::info("Player stopped after ", player.time().frameCount, " frames");
    return 0;
}

}  // namespace app
