// A headless player with the UI toolkit, the packed content, a canvas tagged "GFUICanvas" and a
// template loader the test controls: templates authored in the test (or taken from the packed
// content), answered in the next frame, or held until the test delivers them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/service.h"
#include "engine/core/core.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/media/lang/game_frame_lang.h"
#include "framework/media/lang/lang_module.h"
#include "framework/ui/widgets/confirm_tips.h"
#include "framework/ui/widgets/register.h"
#include "framework/ui/window/register.h"
#include "framework/ui/window/ui_loader.h"
#include "framework/ui/window/ui_module.h"

namespace gf::test {

// The fixture installs it as the UI module's loader and tests keep a handle to it, so they can add
// templates, hold answers and read the recorded paths while the UI runs.
class TestLoader : public IUILoader {
public:
    std::map<std::string, nlohmann::json> templates;  // by "UI/..." path
    bool hold = false;                                // keep window loads until Deliver
    // Paths in call order with repeats kept. A request is recorded before the hold check, so held
    // loads are counted as well.
    std::vector<std::string> requests, releases;

    void LoadPrefab(const std::string& path, Loaded done) override {
        requests.push_back(path);
        // Holding comes before the template lookup. The UI root is exempt, so InitUI can finish
        // even when a test sets hold beforehand.
        if (hold && path != "UI/UIRoot") {
            pending_.push_back({path, std::move(done)});
            return;
        }
        auto it = templates.find(path);
        // A path the test did not author goes to the packed content, so real and authored windows
        // can be mixed in one test.
        if (it == templates.end()) return assets_.LoadPrefab(path, std::move(done));
        // The record is built now and kept by the routine, so editing templates afterwards does
        // not change this answer. The callback runs in a later frame and never inside LoadPrefab.
        auto record = Record(path, it->second);
        UpdateManager::StartRoutine(Later([done = std::move(done), record] { done(record); }));
    }
    // Releases are noted and nothing is unloaded.
    void UnloadUnusedBundle(const std::string& path) override { releases.push_back(path); }
    std::shared_ptr<eng::TemplateAsset> LoadBuiltin(const std::string& path) override {
        return assets_.LoadBuiltin(path);
    }
    // Answers every held load now.
    void Deliver() {
        // The queue is taken out first because a callback may request another window. That request
        // goes into the emptied queue and waits for the next Deliver, and the loop's vector does
        // not change under it.
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& p : pending) {
            auto it = templates.find(p.path);
            // The template is looked up on delivery, so one added while the load was held is used.
            // A path without a template is answered with null and not from the packed content,
            // which lets a test play a failed load.
            p.done(it == templates.end() ? nullptr : Record(p.path, it->second));
        }
    }
    int Count(const std::vector<std::string>& list, const std::string& path) const {
        return static_cast<int>(std::count(list.begin(), list.end(), path));
    }

private:
    // Each call makes a fresh asset with its own copy of the data. The path stands in for a
    // missing name.
    static std::shared_ptr<UITemplate> Record(const std::string& path, const nlohmann::json& data) {
        auto asset = std::make_shared<eng::TemplateAsset>();
        asset->data = data;
        asset->name = data.value("name", path);
        asset->source = path + ".prefab";
        return std::make_shared<TemplateAssetRecord>(asset);
    }
    // The function is taken by value, so the coroutine owns it across the wait; a reference would
    // dangle once LoadPrefab had returned.
    static eng::Routine Later(std::function<void()> fn) {
        co_await eng::wait::nextFrame();
        fn();
    }
    struct Pending {
        std::string path;
        Loaded done;
    };
    std::vector<Pending> pending_;
    AssetsUILoader assets_;
};

// A window template: a full-screen image with one text child per outlet name.
inline nlohmann::json WindowTemplate(const std::string& name,
                                     std::vector<std::string> outlets = {"title"}) {
    // Both start as arrays, so an empty outlet list gives [] and not null. Each name adds a text
    // child and an outlet entry pointing to that child by name: "title" gives a child "title"
    // showing "title".
    nlohmann::json children = nlohmann::json::array(), infos = nlohmann::json::array();
    for (auto& o : outlets) {
        children.push_back(
            {{"name", o},
             {"components",
              {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {400, 100}}}}},
               {{"type", "Text"}, {"fields", {{"text", o}, {"font", "Font/SIMHEI"}}}}}}});
        infos.push_back({{"Name", o}, {"ComponentType", "Text"}, {"Object", o}});
    }
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"}},
              {{"type", "Image"}, {"fields", {{"color", "#336699FF"}}}},
              {{"type", "UIOutlet"}, {"fields", {{"OutletInfos", infos}}}}}},
            {"children", children}};
}

class UITest : public ::testing::Test {
protected:
    // The player and the loader are already built by their member initializers when this body
    // runs.
    UITest() {
        eng::log::setConsole(false);
        eng::log::setTraceLevel(eng::LogLevel::Exception);
        listener_ =
            eng::log::listen([this](const eng::LogEntry& e) { lines.push_back(e.message); });
        // Modules and event listeners are static, so whatever ran earlier in the process is
        // dropped before new ones are set up.
        GameFrameEntry::Shutdown();
        MsgDispatcher::ClearEvent();
        auto& reg = player->components();
        eng::registerRenderComponents(reg);
        eng::registerUiComponents(reg);
        RegisterUIWindowComponents(reg);
        RegisterUIWidgetComponents(reg);
        eng::startRenderer(*player, {.headless = true, .width = 540, .height = 960});
        eng::startInput(*player);
        eng::startUi(*player);
        eng::Assets::install(*player);
        canvas = eng::Object::create("UICanvas");
        canvas->setTag("GFUICanvas");
        canvas->add<eng::RectTransform>();
        canvas->add<eng::Canvas>();
        auto& scaler = canvas->add<eng::CanvasScaler>();
        scaler.uiScaleMode = eng::ScaleMode::ScaleWithScreenSize;
        // The 540 x 960 screen is half of this on both axes, so the canvas scale is 0.5 whichever
        // side the scaler matches.
        scaler.referenceResolution = {1080, 1920};
        canvas->add<eng::GraphicRaycaster>();
        eng::Object::create("UICamera", canvas.get())->add<eng::Camera>();
        eng::Object::create("EventSystem")->add<eng::EventSystem>();
        // Set before InitUI, so even the UI root is requested through the test's loader.
        UIModule::SetLoader(loader);
        LangModule::LangTypeStatic = ELangType::ZH_CN;
    }
    // Modules shut down while the player still exists, then the static state is reset for the next
    // test. The listener is removed last, so messages from the player's teardown are captured too.
    ~UITest() override {
        GameFrameEntry::Shutdown();
        MsgDispatcher::ClearEvent();
        ConfirmTips::Reset();
        GameFrameLang::Reset();
        UIModule::SetLoader(nullptr);
        UIModule::OpenUIStack().clear();
        LangModule::hooks() = {};
        LangModule::LangTypeStatic = ELangType::ZH_CN;
        player.reset();
        eng::log::unlisten(listener_);
    }

    // Gives the module up to ten frames to become ready. The check is an EXPECT because an ASSERT
    // can't be used in a function that returns a value.
    UIModule& InitUI() {
        auto& ui = GameFrameEntry::GetModule<UIModule>();
        GameFrameEntry::Initialize(ui);
        for (int i = 0; i < 10 && !ui.IsInit; ++i) Frames(1);
        EXPECT_TRUE(ui.IsInit);
        return ui;
    }
    void Frames(int n) { player->runFrames(n); }
    // Frames until done holds: at least minFrames, then on while a worker may still be busy
    // (a wall-clock guard: headless frames take microseconds).
    template <class Done>
    void FramesUntil(Done done, int minFrames) {
        // The condition is tested before each frame, so none runs if it already holds. When the 20
        // seconds pass the loop ends without a failure, so callers check the outcome themselves.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; !done() && (i < minFrames || std::chrono::steady_clock::now() < until); ++i) Frames(1);
    }
    double Now() const { return eng::time().time; }
    // Counts lines that contain the text, so two occurrences within one line count once.
    int CountLogged(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](auto& l) {
            return l.find(text) != std::string::npos;
        }));
    }

    // Wiped at the start of each test, so files from an earlier run can't affect it. For a
    // parameterized test the name contains a slash, which makes the last part a nested folder. The
    // suite name is not included, so tests of the same name in two suites share a folder.
    static std::string FreshDir() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        auto d = std::filesystem::path(::testing::TempDir()) / ("ui-" + name);
        std::filesystem::remove_all(d);
        return d.string();
    }
    // Declared before the player so that it is built earlier and outlives it, as the log listener
    // writes here.
    std::vector<std::string> lines;
    std::unique_ptr<eng::Player> player =
        std::make_unique<eng::Player>(eng::PlayerOptions{.headless = true,
                                                         .contentDir = GF_CONTENT_DIR,
                                                         .persistentDir = FreshDir(),
                                                         .logToFile = false});
    std::shared_ptr<TestLoader> loader = std::make_shared<TestLoader>();
    eng::Ref<eng::Object> canvas;

private:
    std::uint64_t listener_ = 0;
};

}  // namespace gf::test
