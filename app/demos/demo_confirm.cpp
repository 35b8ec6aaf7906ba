/*
 * Starts the game, then hands a routine to the update manager that waits for a counted game start
 * before it opens the confirm dialog. Confirming runs askInEnglish, which opens the same dialog
 * again with English text. Each step sets the static language before it fetches the text, because
 * the text is looked up at the moment of the call. Headless, the code runs frames itself until
 * that start is counted and taps the button by script.
 */
#include "app/demos/demo_confirm.h"

#include "app/game_run.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/kernel/startup/game_start_entry.h"
#include "framework/kernel/startup/startup_game_start.h"
#include "framework/media/lang/game_frame_lang.h"
#include "framework/media/lang/lang_module.h"
#include "framework/ui/widgets/confirm_tips.h"

namespace app {

namespace {

void askInEnglish() {
    gf::LangModule::LangTypeStatic = gf::ELangType::EN;
    gf::ConfirmTips::ShowConfirm(
        gf::GameFrameLang::Get(gf::GameFrameLangKey::UnFinishOrderTips),
        [] { eng::log::info("Confirm demo: Yes"); }, [] { eng::log::info("Confirm demo: No"); });
}

eng::Routine ask() {
    co_await eng::wait::until([] { return gf::GameStartEntry::GameStarts > 0; });
    gf::LangModule::LangTypeStatic = gf::ELangType::ZH_CN;
    gf::ConfirmTips::ShowConfirm(gf::GameFrameLang::Get(gf::GameFrameLangKey::UnFinishOrderTips),
                                 askInEnglish, [] { eng::log::info("Confirm demo: 取消"); });
}

}  // namespace

int runConfirmDemo(eng::Player& player, const Options& o) {
    if (int rc = startGame(player, o)) return rc;
    gf::UpdateManager::StartRoutine(ask());
    std::int64_t frames = o.frames;
    if (o.headless) {
        // Up to the dialog, then "确认", which asks again in English.
        while (gf::GameStartEntry::GameStarts == 0 && player.time().frameCount < 2000)
            player.runFrames(1);
        player.runFrames(40);  // the open animation
        // btnTrue is the first button found.
        auto buttons = gf::ConfirmTips::Buttons();
        // Each link is tested because the loop above may end at frame 2000 with no dialog open;
        // the tap is then skipped and the run continues.
        if (auto* in = eng::input(); in && !buttons.empty() && buttons[0])
            in->script().tap(centreOf(&buttons[0]->object())).wait(40);
        if (frames == 0) frames = 60;
    }
    player.run(frames);  // the renderer shoots the last frame
    return 0;
}

}  // namespace app
