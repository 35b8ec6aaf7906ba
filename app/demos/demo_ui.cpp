/*
 * Shows one window template without starting the game, so it sets up components, assets, renderer,
 * input and UI itself. Each must be in place before the template is instantiated or touched.
 * Headless, the touches are queued as a script first and play during the final run.
 */
#include "app/demos/demo_ui.h"
#include "app/game_run.h"

#include "engine/assets/assets.h"
#include "engine/core/core.h"
#include "engine/core/template.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace app {

namespace {
// An unknown path yields a value-initialised point, not an error.
eng::Vec2 centreOf(eng::Object& root, std::string_view path) {
    eng::Object* o = root.find(path);
    if (!o) return {};
    eng::Vec2 c[4];
    o->getOrAdd<eng::RectTransform>().screenCorners(c);
    return (c[0] + c[2]) * 0.5f;
}
}  // namespace

int runUiDemo(eng::Player& player, const Options& o) {
    eng::registerUiComponents(player.components());
    auto& assets = eng::Assets::install(player);
    auto& renderer = eng::startRenderer(player, RenderOptionsOf(o, "UI demo"));
    if (!renderer.ok()) {
        eng::log::error(renderer.error());
        return 1;
    }
    auto& input = eng::startInput(player);
    eng::startUi(player);
    auto tpl = assets.resolve("UI/Demo/UIDemo", eng::TemplateAsset::kKind);
    if (!tpl) {
        eng::log::error("UI demo: the template UI/Demo/UIDemo is not in the content");
        return 1;
    }
    std::string error;
    // The cast relies on resolve having been asked for TemplateAsset::kKind.
    auto window = eng::instantiate(static_cast<eng::TemplateAsset&>(*tpl), nullptr, &error);
    if (!window) {
        eng::log::error("UI demo: ", error);
        return 1;
    }
    std::int64_t frames = o.frames;
    if (o.headless) {
        // A player's few touches, so the screenshot shows the controls used.
        player.runFrames(2);
        auto& script = input.script();
        // Positions are computed now, while the script is built, not when a tap plays.
        script.tap(centreOf(*window, "Panel/OkButton")).wait(3);
        script.tap(centreOf(*window, "Panel/Toggles/Large")).wait(3);
        // The text names no target, so the tap must select the field first.
        script.tap(centreOf(*window, "Panel/NameField")).wait(3).text("小美").wait(3);
        eng::Vec2 from = centreOf(*window, "Panel/OrderList");
        script.drag({from, from + eng::Vec2{0, 40}, from + eng::Vec2{0, 80}}).wait(3);
        script.tap(centreOf(*window, "Panel/Flavour"));
        // Zero frames would leave the queued touches no time to play.
        if (frames == 0) frames = 90;
    }
    eng::log::info("UI demo started (", o.headless ? "headless" : "window", ")");
    player.run(frames);  // the renderer shoots the last frame
    return 0;
}

}  // namespace app
