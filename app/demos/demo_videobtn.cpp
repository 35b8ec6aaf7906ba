/*
 * Plays a fixed scenario over the started game and judges it by two counters. The OpenWindow
 * routine waits for the game, adds a table row, loads the window and wires its buttons into a
 * shared Demo. A LateUpdate system redraws captions from the button states on each frame, while
 * the headless path waits for the wiring, then taps, waits and shoots. Rewards are counted in the
 * video callbacks and refusals in Tap, and the exit code depends on both.
 */
#include "app/demos/demo_videobtn.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>

#include "app/game_run.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/kernel/startup/game_start_entry.h"
#include "framework/resources/asset_bundle_module.h"
#include "framework/ui/window/ui_module.h"
#include "framework/ui/window/ui_outlet.h"
#include "sdk/services/ads/ads_manager.h"
#include "sdk/services/ads/model_video_btn.h"
#include "sdk/services/ads/ui_video_btn.h"
#include "sdk/services/ads/video_btn_data.h"

namespace app {

namespace {

// No game window shows a Condition button, so the table has no such row: the demo adds one.
constexpr int kConditionRow = 109;

// Shared by the opening routine, the LateUpdate system and the headless steps. Its references stay
// empty until Wire fills them, so users test them first.
struct Demo {
    eng::Ref<eng::Object> window;
    eng::Ref<eng::Text> status;
    eng::Ref<sdk::UIVideoBtn> single, multiple, condition;
    eng::Ref<sdk::ModelVideoBtn> model;
    int rewards = 0, refusedTaps = 0;

    static const char* StateText(sdk::BtnState s) {
        switch (s) {
            case sdk::BtnState::Active:
                return "可看视频";
            case sdk::BtnState::ActiveNotClick:
                return "暂无视频";
            case sdk::BtnState::Hide:
                return "隐藏";
        }
        // Reached only by a value outside the three cases; the caption then ends after the dot.
        return "";
    }

    // The label and colour of a button follow its state (the buttons themselves leave the
    // not-clickable look to their windows).
    static void Look(eng::Component* button, const char* caption, sdk::BtnState state) {
        if (!button) return;
        eng::Object& o = button->object();
        // The label is searched among the children but the image on the button's own object; a
        // button lacking either simply skips that part.
        if (auto* label = o.getInChildren<eng::Text>())
            label->setText(fmt::format("{} · {}", caption, StateText(state)));
        if (auto* image = o.get<eng::Image>()) {
            eng::Color c = image->color();
            // Only the alpha changes, so the image keeps its tint: 1 when a video can be watched,
            // 0.45 in the other states.
            c.a = state == sdk::BtnState::Active ? 1.f : 0.45f;
            image->setColor(c);
        }
    }

    // Safe to run before the window exists: with empty references each line is skipped.
    void Refresh() {
        if (single) Look(single.get(), "复活（单次显示）", single->ButtonState());
        if (multiple) Look(multiple.get(), "磁铁（多次显示）", multiple->ButtonState());
        if (condition) Look(condition.get(), "条件显示", condition->ButtonState());
        if (model) Look(model.get(), "场景物体（解锁）", model->ButtonState());
        if (status)
            status->setText(
                fmt::format("已获得奖励 {} 次 · 冷却中拒绝 {} 次", rewards, refusedTaps));
    }

    void Wire() {
        gf::OutletObjects outlets(window.get());
        // The headless run waits for this reference. Wire never suspends, so once that loop sees
        // it set between frames, the buttons and callbacks below are wired too.
        status = eng::Ref<eng::Text>(outlets.GetComponen<eng::Text>("statusText"));
        single = eng::Ref<sdk::UIVideoBtn>(outlets.GetComponen<sdk::UIVideoBtn>("btnSingle"));
        multiple = eng::Ref<sdk::UIVideoBtn>(outlets.GetComponen<sdk::UIVideoBtn>("btnMultiple"));
        condition = eng::Ref<sdk::UIVideoBtn>(outlets.GetComponen<sdk::UIVideoBtn>("btnCondition"));
        model = eng::Ref<sdk::ModelVideoBtn>(outlets.GetComponen<sdk::ModelVideoBtn>("modelBtn"));
        // Builds one callback per button around a shared counter. The callback keeps a plain
        // pointer to this Demo, which stays alive through the shared_ptr held by the LateUpdate
        // system.
        auto grant = [this](const char* what) {
            return [this, what](bool ok) {
                // A failed video leaves the counter alone, so it also makes the headless run
                // return 1.
                if (!ok) {
                    eng::log::info("VideoBtn demo: ", what, " video failed, no reward");
                    return;
                }
                ++rewards;
                eng::log::info("VideoBtn demo: reward granted for ", what, " (", rewards, ")");
            };
        };
        for (auto* b : {single.get(), multiple.get(), condition.get()})
            if (b) b->AddVideoPlayCallBack(grant(b->object().name().c_str()));
        if (model) model->AddVideoPlayCallBack(grant("modelBtn"));

        // The Condition button: switched to its row, shown only when a video is ready.
        if (condition) {
            // The row must already be in the table, which is why OpenWindow calls AddConditionRow
            // before loading the prefab.
            condition->ResetVideoBtnData(kConditionRow);
            condition->CheckCanShowVideo();
        }
        // Feed ads over both placeholders.
        if (auto* ads = sdk::AdsManager::Instance()) {
            ads->SetInformationFlowUIColor(60, 40, 30, 240, 138, 60, 255, 255, 255);
            auto* older = outlets.GetComponen<eng::RectTransform>("feedOld");
            auto* newer = outlets.GetComponen<eng::RectTransform>("feedNew");
            const int a = ads->ShowInformationFlow(older);
            const int b = ads->ShowInformationFlowNew(newer, 3);
            eng::log::info("VideoBtn demo: feed ads placed (", a, ", ", b, ")");
        }
    }
};

void AddConditionRow() {
    // The result is ignored; the call is there so that the copy below is taken from a filled
    // table.
    sdk::VideoBtnManager::GetVideoBtnData(101);  // reads the table
    // A copy is edited and then put back whole. Writing to row 109 replaces an earlier one, so a
    // repeated call leaves a single such row.
    auto rows = sdk::VideoBtnManager::VideoBtnDatas();
    sdk::VideoBtnData row;
    row.id = kConditionRow;
    row.VideFlag = 0;
    row.showType = static_cast<int>(sdk::BtnShowType::Condition);
    row.Video_param1 = "VideoBtnDemoUI";
    row.Video_param2 = "btnCondition";
    row.ReportLable = "demo_condition";
    rows[kConditionRow] = std::make_shared<const sdk::VideoBtnData>(row);
    sdk::VideoBtnManager::SetVideoBtnData(std::move(rows));
}

// The shared_ptr is taken by value so that the coroutine keeps Demo alive while it is suspended.
eng::Routine OpenWindow(std::shared_ptr<Demo> demo) {
    co_await eng::wait::until([] { return gf::GameStartEntry::GameStarts > 0; });
    // This may be null and is checked after the load, together with the window.
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    auto& ab = gf::GameFrameEntry::GetModule<gf::AssetbundleModule>();
    AddConditionRow();
    eng::Ref<eng::Object> window;
    try {
        window = co_await ab.LoadPrefab("UI/Demo/VideoBtnDemoUI");
    } catch (const std::exception& e) {
        // After a failure status stays empty, so the headless loop runs on to its frame limit and
        // then reports that the window did not open.
        eng::log::error("VideoBtn demo: ", e.what());
        co_return;
    }
    if (!window || !ui || !ui->UIRoot()) {
        eng::log::error(
            "VideoBtn demo: the window UI/Demo/VideoBtnDemoUI or the UI root is missing");
        co_return;
    }
    // The demo takes the screen: the game's windows (the start menu) close first.
    ui->CloseAllNow();
    // Must be set before Wire, which looks up its outlets on this object.
    demo->window = window;
    co_await eng::wait::nextFrame();  // the buttons start: bound, readiness asked
    demo->Wire();
}

// The request is made first because the frame that follows is the one captured.
void Shoot(eng::Player& player, const std::filesystem::path& file) {
    if (auto* renderer = eng::renderer()) renderer->requestScreenshot(file);
    player.runFrames(1);
}

// For example, "out/X.png" with "_video" gives "out/X_video.png".
std::filesystem::path WithSuffix(const std::filesystem::path& shot, const char* suffix) {
    auto out = shot;
    out.replace_filename(shot.stem().string() + suffix + shot.extension().string());
    return out;
}

// Taps the middle of a button and counts a tap the cool-down refused.
void Tap(eng::Player& player, Demo& demo, eng::Component* button) {
    if (!button) return;
    // Read before the tap, since an accepted tap starts the cool-down itself; read afterwards, the
    // first tap would count as refused.
    const bool coolingDown = sdk::UIVideoBtn::IsPlayCoolDown();
    if (auto* in = eng::input()) in->script().tap(centreOf(&button->object()));
    // The script needs frames to deliver the tap before the caller goes on.
    player.runFrames(3);
    if (coolingDown) {
        ++demo.refusedTaps;
        eng::log::info("VideoBtn demo: a second tap within 5 s was refused");
    }
}

void RunFor(eng::Player& player, double seconds) {
    // Unscaled time ignores any game time scale. The loop stops on the first frame at or past the
    // end, so it may overrun by part of a frame.
    const double end = player.time().unscaledTime + seconds;
    while (player.time().unscaledTime < end) player.runFrames(1);
}

}  // namespace

int runVideoBtnDemo(eng::Player& player, const Options& o) {
    if (int rc = startGame(player, o)) return rc;
    auto demo = std::make_shared<Demo>();
    gf::UpdateManager::StartRoutine(OpenWindow(demo));
    // Added before the window is open; LateUpdate lets the captions show the states that the
    // frame's updates left.
    player.addSystem(eng::Phase::LateUpdate, [demo] { demo->Refresh(); });
    if (!o.headless) {
        player.run(o.frames);
        return 0;
    }
    while (!demo->status && player.time().frameCount < 3000) player.runFrames(1);
    // The loop above ends on success or at frame 3000, so this check tells the two apart.
    if (!demo->status) {
        eng::log::error("VideoBtn demo: the window did not open");
        return 1;
    }
    player.runFrames(20);
    const std::filesystem::path shot = o.screenshot;
    if (!shot.empty()) Shoot(player, shot);
    Tap(player, *demo, demo->single.get());
    RunFor(player, 1.0);
    // About one second plus a few frames after the first tap, well inside the 5 s.
    Tap(player, *demo, demo->multiple.get());  // within 5 s of the first: refused
    if (!shot.empty()) Shoot(player, WithSuffix(shot, "_video"));
    // With the 1.0 s above, some 4.5 s have passed since the first tap.
    RunFor(player, 3.5);  // the video ends and the reward is granted
    // States are forced to show both inactive looks; the three frames below let Refresh redraw
    // them before the shot.
    if (demo->single) demo->single->SetButtonState(sdk::BtnState::ActiveNotClick);
    if (demo->multiple) demo->multiple->SetButtonState(sdk::BtnState::Hide);
    player.runFrames(3);
    if (!shot.empty()) Shoot(player, WithSuffix(shot, "_states"));
    eng::log::info(fmt::format("VideoBtn demo: {} reward(s), {} refused tap(s)", demo->rewards,
                               demo->refusedTaps));
    player.runFrames(o.frames);
    // One reward and one refusal give 0. Two rewards, for instance, would mean the second tap was
    // accepted, and give 1.
    return demo->rewards == 1 && demo->refusedTaps == 1 ? 0 : 1;
}

}  // namespace app
