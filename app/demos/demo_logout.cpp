/*
 * Starts the game, waits for its start entry to count a start, and opens the account-removal
 * window in Chinese over it. Without a screenshot path the window is simply left running for the
 * requested frames. With one, a fixed walk follows in which each tap moves the window to its next
 * page and a shot is taken before the next tap, so the order of the steps matters.
 */
#include "app/demos/demo_logout.h"

#include "app/game_run.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "engine/ui/controls.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/startup/game_start_entry.h"
#include "framework/media/lang/lang_module.h"
#include "framework/ui/window/ui_module.h"
#include "game/common/login/login_out_ui.h"

namespace app {

namespace {

std::filesystem::path withSuffix(const std::filesystem::path& shot, const char* suffix) {
    auto out = shot;
    // With the suffix _ready, out/x.png becomes out/x_ready.png.
    out.replace_filename(shot.stem().string() + suffix + shot.extension().string());
    return out;
}

void shoot(eng::Player& player, const std::filesystem::path& path) {
    if (auto* renderer = eng::renderer()) renderer->requestScreenshot(path);
    player.runFrames(2);
}

void tap(eng::Player& player, game::login::LoginOutUI& w, const char* outlet) {
    eng::Object* o = w.Outlet(outlet);
    if (auto* in = eng::input(); in && o) in->script().tap(centreOf(o)).wait(10);
    player.runFrames(20);
}

// Gives null when the window or its component could not be made. The badge is optional: without
// its template the window opens alone.
game::login::LoginOutUI* open() {
    eng::Object* o = game::login::LoginOutUI::Make(nullptr);
    auto* w = o ? o->get<game::login::LoginOutUI>() : nullptr;
    if (!w) return nullptr;
    w->Show([] { eng::log::info("Logout demo: removal confirmed"); });
    auto& ui = gf::GameFrameEntry::GetModule<gf::UIModule>();
    if (auto t = gf::UIModule::Loader().LoadBuiltin("UI/AgeBadgeTest"))
        eng::instantiate(*t, ui._GetUINode("UIMessage"));
    // Done after the badge is added, so the window comes last if both share a parent.
    w->object().setAsLastSibling();
    return w;
}

}  // namespace

int runLogoutDemo(eng::Player& player, const Options& o) {
    if (int rc = startGame(player, o)) return rc;
    while (gf::GameStartEntry::GameStarts == 0 && player.time().frameCount < 2000)
        player.runFrames(1);
    gf::LangModule::LangTypeStatic = gf::ELangType::ZH_CN;
    // The window's orientation follows the screen the demo runs on.
    if (auto* r = eng::renderer()) gf::AppSetting::IsPortrait = r->width() < r->height();
    game::login::LoginOutUI* w = open();
    if (!w) {
        eng::log::error("Logout demo: the window could not be made");
        return 1;
    }
    player.runFrames(5);
    if (o.screenshot.empty()) {
        player.run(o.frames);
        return 0;
    }
    shoot(player, o.screenshot);
    // 64 frames of 0.25 s each carry game time 16 seconds ahead, so the countdown can end without
    // a real wait.
    for (int i = 0; i < 16 * 4; ++i) {
        player.setNextFrameTime(0.25);
        player.frame();
    }
    tap(player, *w, "ToggleChoise");
    shoot(player, withSuffix(o.screenshot, "_ready"));
    tap(player, *w, "BtnLogout");
    shoot(player, withSuffix(o.screenshot, "_confirm1"));
    tap(player, *w, "BtnConfirmPanel1True");
    shoot(player, withSuffix(o.screenshot, "_confirm2"));
    tap(player, *w, "BtnConfirmPanel2Logout");
    // Reports success by a direct call, which brings up the final page without depending on an
    // answer to the request.
    w->LoginOutComplete(true);
    shoot(player, withSuffix(o.screenshot, "_done"));
    return 0;
}

}  // namespace app
