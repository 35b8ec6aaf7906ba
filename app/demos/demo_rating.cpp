/*
 * Opens the rating window in two ways, depending on who owns the frame loop. In a window,
 * player.run keeps control, so a routine waits for the game's start and asks from inside the loop.
 * Headless, the function steps the frames itself, asks, and alternates taps with screenshots. The
 * language is a static read as the window is built, so it must be set before each opening.
 */
#include "app/demos/demo_rating.h"

#include "app/game_run.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/kernel/global/global_data.h"
#include "framework/kernel/startup/game_start_entry.h"
#include "framework/kernel/startup/startup_game_start.h"
#include "framework/media/lang/lang_module.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/services/rating/evaluate_ui.h"

namespace app {

namespace {

void ask() {
    auto* user = sdk::AppUserManager::Instance();
    // A missing account manager also ends up logged as a refusal.
    bool opened = user && user->ShowEvaluate_M([] { eng::log::info("Rating demo: closed"); });
    eng::log::info("Rating demo: the gate ", opened ? "opened the window" : "refused");
}

eng::Routine askWhenStarted() {
    co_await eng::wait::until([] { return gf::GameStartEntry::GameStarts > 0; });
    ask();
}

// Keeps folder and extension: "out/a.png" with "_low" becomes "out/a_low.png".
std::filesystem::path withSuffix(const std::filesystem::path& shot, const char* suffix) {
    auto out = shot;
    out.replace_filename(shot.stem().string() + suffix + shot.extension().string());
    return out;
}

// Shoots the next frame, then lets the window settle.
void shoot(eng::Player& player, const std::filesystem::path& path) {
    if (auto* renderer = eng::renderer()) renderer->requestScreenshot(path);
    player.runFrames(2);
}

// The index counts from zero, so 1 is the second star. Without a window or that star it returns
// and runs no frames.
void tapStar(eng::Player& player, std::size_t index) {
    auto* ui = sdk::EvaluateUI::Instance();
    if (!ui || ui->StarButtons().size() <= index || !ui->StarButtons()[index]) return;
    // The tap is only queued here; the frames run below play it.
    if (auto* in = eng::input())
        in->script().tap(centreOf(&ui->StarButtons()[index]->object())).wait(10);
    player.runFrames(20);
}

}  // namespace

int runRatingDemo(eng::Player& player, const Options& o) {
    if (int rc = startGame(player, o)) return rc;
    gf::LangModule::LangTypeStatic = gf::ELangType::ZH_CN;
    if (!o.headless) {
        gf::UpdateManager::StartRoutine(askWhenStarted());
        std::int64_t frames = o.frames;
        player.run(frames);  // the renderer shoots the last frame
        return 0;
    }
    while (gf::GameStartEntry::GameStarts == 0 && player.time().frameCount < 2000)
        player.runFrames(1);
    // Set again because the start chain has run since the first assignment.
    gf::LangModule::LangTypeStatic = gf::ELangType::ZH_CN;
    ask();
    player.runFrames(30);
    if (o.screenshot.empty()) {
        player.runFrames(o.frames);
        return 0;
    }
    shoot(player, o.screenshot);
    tapStar(player, 1);
    shoot(player, withSuffix(o.screenshot, "_low"));

    // The same window again, built in English (the window keeps its first texts otherwise).
    auto* ui = sdk::EvaluateUI::Instance();
    if (ui && ui->Root()) eng::destroy(ui->Root());
    // Read before Reset so the English window keeps the same layout; without a window it falls
    // back to new2Point5.
    sdk::EvaluateVersion v = ui ? ui->Version() : sdk::EvaluateVersion::new2Point5;
    sdk::EvaluateUI::Reset();
    gf::GlobalData::SetIsShowEvaluate(0);  // so that the English window takes a star again
    gf::LangModule::LangTypeStatic = gf::ELangType::EN;
    // Indexed by the enum's number, so the order must follow EvaluateVersion: value 3 picks "2.5".
    static const char* kText[] = {"0", "1", "2.4", "2.5", "2.51", "3.4", "3.5", "2.1"};
    sdk::EvaluateUI::OpenWindow(kText[static_cast<int>(v)], nullptr,
                                [] { eng::log::info("Rating demo: closed"); });
    player.runFrames(10);
    shoot(player, withSuffix(o.screenshot, "_en"));
    tapStar(player, 1);
    shoot(player, withSuffix(o.screenshot, "_low_en"));
    return 0;
}

}  // namespace app
