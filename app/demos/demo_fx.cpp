/*
 * Loads a panel prefab over the started game and connects its buttons to sound, music and effect
 * calls. The shared FxDemo carries the state: openPanel fills in its panel when the prefab has
 * loaded, and runFxDemo watches that pointer to learn when it may begin tapping. The button
 * listeners then change the play ids and switches held there and write the outcome to the status
 * line. Headless, a fixed sequence of taps and direct effect calls follows, with frames run
 * between them so that sounds and effects have time to play.
 */
#include "app/demos/demo_fx.h"

#include <filesystem>
#include <string>

#include "app/game_run.h"
#include "engine/core/core.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/kernel/startup/game_start_entry.h"
#include "framework/kernel/startup/startup_game_start.h"
#include "framework/media/audio/audio_manager.h"
#include "framework/media/effect/effect_module.h"
#include "framework/resources/asset_bundle_module.h"
#include "framework/ui/widgets/confirm_tips.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"

namespace app {

namespace {

// The demo panel's state: which loops play, the switches.
struct FxDemo {
    // Null until openPanel has loaded and placed the prefab; until then find gives null, so status
    // only logs and label and onClick do nothing.
    eng::Ref<eng::Object> panel;
    std::map<int, int> loops;  // sound id -> play id, for the music and the bubbling
    // 0 means that the music row has nothing to stop.
    int music = 0;             // play id of the music row
    bool soundOn = true, musicOn = true;

    eng::Object* find(std::string_view path) const { return panel ? panel->find(path) : nullptr; }
    void status(const std::string& line) {
        eng::log::info("Fx demo: ", line);
        if (auto* o = find("Status"))
            if (auto* t = o->get<eng::Text>()) t->setText(line);
    }
    void label(std::string_view path, const std::string& text) {
        if (auto* o = find(path))
            if (auto* t = o->getInChildren<eng::Text>()) t->setText(text);
    }
    void onClick(std::string_view path, std::function<void()> fn) {
        if (auto* o = find(path))
            if (auto* b = o->get<eng::Button>()) b->onClick.addListener(std::move(fn));
    }
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle even when the
    // rectangle is rotated or scaled. A null object gives the zero vector.
    static eng::Vec3 centre(eng::Object* o) {
        if (!o) return {};
        eng::Vec3 c[4];
        o->getOrAdd<eng::RectTransform>().worldCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }

    // The looping ids act as toggles: the first tap stores the play id in loops, the second finds
    // it there, stops that play and erases the entry. Other ids are never stored, so each tap
    // plays them anew.
    void sound(int id) {
        auto& control = game::AudioControl::I();
        const bool looping = id == game::AudioDefine::bgm_home ||
                             id == game::AudioDefine::bgm_game || id == game::AudioDefine::bubbling;
        if (looping && loops.contains(id)) {
            control.StopAudio(loops[id]);
            loops.erase(id);
            status("停止 " + std::to_string(id));
            return;
        }
        const int playId = control.PlayAudio(id);
        if (looping) loops[id] = playId;
        status("播放 " + std::to_string(id) + " (play id " + std::to_string(playId) + ")");
    }
    // The running track is stopped before the next starts, so the row holds one play at a time.
    // Its id is kept apart from loops: a track started from a sound button has its own entry there
    // and is not stopped from here.
    void playMusic(int id) {
        auto& control = game::AudioControl::I();
        control.PlayAudio(game::AudioDefine::click);
        if (music) control.StopAudio(music);
        music = control.PlayAudio(id);
        status((id == game::AudioDefine::bgm_home ? "主页音乐 " : "关卡音乐 ") +
               std::to_string(music));
    }
    // Plays the click, shows the effect numbered by which, and reports its uid. Values other than
    // 1 to 3 take the default branch, which the fourth button uses. Case 1 shows two copies, and
    // the status line names the uid of the first.
    void effect(int which) {
        game::AudioControl::I().PlayAudio(game::AudioDefine::click);
        auto& fx = gf::GameFrameEntry::GetModule<gf::EffectModule>();
        int uid = -1;
        switch (which) {
            case 1:
                // Over the window (layer "Top"), and inside the panel, under the window (the
                // nearest canvas's order + 1, drawn in the panel's place).
                uid = fx.Show(1, {230, 140, 0}, nullptr, -1, 5);
                fx.Show(1, {40, -640, 0}, find("Sounds"));
                break;
            case 2: {
                eng::Object* from = find("Effects/Star");
                uid = fx.Show(2, {118, -46, 0}, {}, centre(find("Title")), 1.3f, from);
                break;
            }
            case 3:
                uid = fx.Show(3, {}, {}, centre(find("LineEnd")), 0, find("LineStart"));
                break;
            default: {
                // In the world, in front of the camera that sees it: under every window.
                auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
                // Takes x and y from the UI camera so the effect falls inside its view. A camera
                // at (3, 2, -10) puts it at (3, -3.5, 0); without a camera the origin is used in
                // its place.
                eng::Vec3 at = ui && ui->UICamera()
                                   ? ui->UICamera()->object().transform().position()
                                   : eng::Vec3{};
                uid = fx.Show(4, {at.x, at.y - 5.5f, 0});
                break;
            }
        }
        status("特效 " + std::to_string(which) + " uid " + std::to_string(uid));
    }
    // Needs panel to be set, since each path is looked up through it; a path that is not found is
    // passed over silently. The listeners hold a bare this, so the FxDemo must outlive their last
    // click, which the shared pointer in runFxDemo sees to during the run.
    void wire() {
        for (int id : game::AudioDefine::All)
            onClick("Sounds/S" + std::to_string(id), [this, id] { sound(id); });
        onClick("Music/Home", [this] { playMusic(game::AudioDefine::bgm_home); });
        onClick("Music/Game", [this] { playMusic(game::AudioDefine::bgm_game); });
        onClick("Music/Stop", [this] {
            game::AudioControl::I().PlayAudio(game::AudioDefine::click);
            game::AudioControl::I().StopAudio(music);
            music = 0;
            status("音乐停止");
        });
        onClick("Switches/Sound", [this] {
            // The switches change only a volume. The entries in loops and music stay as they are,
            // so those plays can still be stopped by id while the volume is 0.
            soundOn = !soundOn;
            gf::AudioManager::Instance().SetMusicGameVolume(gf::VoiceType::Sound,
                                                            soundOn ? 1.f : 0.f);
            label("Switches/Sound", soundOn ? "音效 开 Sound on" : "音效 关 Sound off");
            game::AudioControl::I().PlayAudio(game::AudioDefine::click);
        });
        onClick("Switches/Music", [this] {
            musicOn = !musicOn;
            gf::AudioManager::Instance().SetMusicGameVolume(gf::VoiceType::Music,
                                                            musicOn ? 1.f : 0.f);
            label("Switches/Music", musicOn ? "音乐 开 Music on" : "音乐 关 Music off");
            game::AudioControl::I().PlayAudio(game::AudioDefine::click);
        });
        const char* effects[] = {"Effects/Burst", "Effects/Star", "Effects/Line", "Effects/Scene"};
        // The order of the array must match the cases in effect: index 0, Burst, calls effect(1),
        // and index 3, Scene, calls effect(4). i is captured by value, so each button keeps its
        // own number.
        for (int i = 0; i < 4; ++i) onClick(effects[i], [this, i] { effect(i + 1); });
        onClick("Window/Open", [this] {
            game::AudioControl::I().PlayAudio(game::AudioDefine::click);
            gf::ConfirmTips::ShowConfirm(
                "特效在弹窗之上与之下 Effects over and under a window", [] {}, [] {});
            status("弹窗已打开");
        });
    }
};

// Takes the shared pointer by value, so the coroutine keeps the demo alive while it waits for the
// game and the prefab. On failure it logs and returns with demo->panel still null, which the
// headless run treats as failure.
eng::Routine openPanel(std::shared_ptr<FxDemo> demo) {
    co_await eng::wait::until([] { return gf::GameStartEntry::GameStarts > 0; });
    game::AudioControl::I().OnInit();
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    auto& ab = gf::GameFrameEntry::GetModule<gf::AssetbundleModule>();
    eng::Ref<eng::Object> panel;
    try {
        panel = co_await ab.LoadPrefab("UI/Demo/FxDemo");
    } catch (const std::exception& e) {
        eng::log::error("Fx demo: ", e.what());
        co_return;
    }
    if (!panel || !ui || !ui->UIRoot()) {
        eng::log::error("Fx demo: the panel UI/Demo/FxDemo or the UI root is missing");
        co_return;
    }
    // Without a UIMain child the panel hangs directly under the UI root.
    eng::Object* main = ui->UIRoot()->object().findChild("UIMain");
    panel->setParent(main ? main : &ui->UIRoot()->object(), false);
    // Over the start menu the game opened, as a window of its own: taps reach its buttons.
    auto& canvas = panel->getOrAdd<eng::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingLayerName = "UIWindow";
    canvas.sortingOrder = 5000;
    panel->getOrAdd<eng::GraphicRaycaster>();
    // Must come before wire and status, which find their objects through it. Nothing is awaited
    // after this point, so a loop that sees the pointer set between frames also finds the buttons
    // connected.
    demo->panel = panel;
    demo->wire();
    demo->status("就绪 Ready");
}

// Where a player would tap the button: its middle, or, when a tool window drawn over the game
// (the debugger's icon in a debug package) hides that, the middle of a part left in view.
eng::Vec2 visiblePoint(eng::Object* o) {
    if (!o) return {};
    eng::Vec2 c[4];
    o->getOrAdd<eng::RectTransform>().screenCorners(c);
    const eng::Vec2 lo = c[0], hi = c[2];
    auto* gui = eng::gui::current();
    const float h = static_cast<float>(eng::player().app().screen().height);
    // The corners count y from the bottom of the screen and the GUI counts it from the top. On a
    // screen 1280 high, y = 200 is tested as 1080.
    auto hidden = [&](eng::Vec2 p) { return gui && gui->covers({p.x, h - p.y}); };
    const eng::Vec2 middle = (lo + hi) * 0.5f;
    if (!hidden(middle)) return middle;
    // The longest run of uncovered points across the button's middle row, then its middle.
    constexpr int kSteps = 24;
    int bestFrom = -1, bestLength = 0;
    // Samples the middle of 24 equal slices. The loop runs one step further, and that extra step
    // counts as covered, so a free run reaching the right edge is closed and measured like the
    // others.
    for (int i = 0, from = -1; i <= kSteps; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / kSteps;
        const bool free = i < kSteps && !hidden({lo.x + (hi.x - lo.x) * t, middle.y});
        if (free && from < 0) from = i;
        if (!free && from >= 0) {
            if (i - from > bestLength) bestFrom = from, bestLength = i - from;
            from = -1;
        }
    }
    // With all samples covered there is no better point, so the middle is used after all.
    if (bestFrom < 0) return middle;
    // If slices 0 to 9 are covered and 10 to 23 are free, bestFrom is 10 and bestLength 14, so t
    // is (10 + 7) / 24, about 0.71 of the width.
    const float t = (static_cast<float>(bestFrom) + static_cast<float>(bestLength) * 0.5f) / kSteps;
    return {lo.x + (hi.x - lo.x) * t, middle.y};
}

// Taps a button of the panel, then waits.
void tap(eng::Player& player, const FxDemo& demo, std::string_view path, int frames = 20) {
    if (auto* in = eng::input()) in->script().tap(visiblePoint(demo.find(path)));
    player.runFrames(frames);
}

void shot(eng::Player& player, const std::filesystem::path& file) {
    // The request is met by a frame drawn later, so one frame runs here before the caller changes
    // the scene.
    if (auto* renderer = eng::renderer()) renderer->requestScreenshot(file);
    player.runFrames(1);
}

}  // namespace

int runFxDemo(eng::Player& player, const Options& o) {
    if (int rc = startGame(player, o)) return rc;
    auto demo = std::make_shared<FxDemo>();
    gf::UpdateManager::StartRoutine(openPanel(demo));
    std::int64_t frames = o.frames;
    if (o.headless) {
        while (!demo->panel && player.time().frameCount < 3000) player.runFrames(1);
        // Reached when the frame limit passes without a panel, including the cases where openPanel
        // gave up and logged an error.
        if (!demo->panel) return 1;
        player.runFrames(5);
        // With out/fx.png the effect shots become out/scene.png, out/burst.png and so on. Without
        // a screenshot path dir stays empty and effectShot does nothing.
        const std::filesystem::path dir = o.screenshot.empty()
                                              ? std::filesystem::path()
                                              : std::filesystem::path(o.screenshot).parent_path();
        auto effectShot = [&](const char* name) {
            if (!dir.empty()) shot(player, dir / (std::string(name) + ".png"));
        };
        for (int id : game::AudioDefine::All)
            tap(player, *demo, "Sounds/S" + std::to_string(id), 8);
        tap(player, *demo, "Sounds/S1001");  // the loops stop again
        tap(player, *demo, "Sounds/S1002");
        tap(player, *demo, "Sounds/S1003");
        tap(player, *demo, "Music/Home", 60);
        tap(player, *demo, "Music/Game", 90);  // replaced
        tap(player, *demo, "Switches/Music");
        tap(player, *demo, "Switches/Sound");
        tap(player, *demo, "Switches/Sound");
        tap(player, *demo, "Switches/Music");
        tap(player, *demo, "Music/Stop", 80);
        tap(player, *demo, "Effects/Scene", 40);  // by tap, before the window covers the panel
        effectShot("scene");
        tap(player, *demo, "Effects/Star", 40);
        tap(player, *demo, "Window/Open", 40);
        // The window is modal: from here the effects are shown the way their buttons would.
        auto effectAt = [&](int which, int framesIn, const char* name) {
            // Calls the same method as the button's listener, so the click sound and the status
            // line still occur.
            demo->effect(which);
            player.runFrames(framesIn);
            effectShot(name);
        };
        effectAt(1, 18, "burst");
        player.runFrames(70);
        effectAt(2, 40, "star");
        player.runFrames(60);
        effectAt(3, 30, "line");
        player.runFrames(120);
        effectAt(4, 40, "scene_under_window");
        // Starts three effects together 30 frames before the closing run, so they overlap for the
        // final picture.
        demo->effect(1);
        demo->effect(2);
        demo->effect(3);
        player.runFrames(30);
        if (frames == 0) frames = 2;
    }
    player.run(frames);  // the renderer shoots the last frame
    return 0;
}

}  // namespace app
