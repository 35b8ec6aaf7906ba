/*
 * Brings up rendering, input, UI and the framework's modules step by step, without startGame, and
 * then shows one window filled with the kit's widgets. The configuration bundle is opened first
 * and offered to the language module through a hook, the resource modules start in a chain, and
 * only then are the language set and the window template instantiated. Bind fills the lists and
 * attaches the listeners, after which scripted input works the window when headless. The Demo
 * object ties this together: window, list data and hit count live in it until the last frame has
 * run.
 */
#include "app/demos/demo_kit.h"
#include "app/game_run.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"
#include "engine/assets/bundle.h"
#include "engine/assets/paths.h"
#include "engine/core/core.h"
#include "engine/core/template.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "framework/data/file_manager.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/startup/app_info.h"
#include "framework/media/lang/lang_module.h"
#include "framework/resources/asset_bundle_module.h"
#include "framework/resources/patch_manifest.h"
#include "framework/resources/resources_module.h"
#include "framework/resources/version_module.h"
#include "framework/ui/layout/layouts.h"
#include "framework/ui/list/dynamic_list_provider.h"
#include "framework/ui/pool/game_object_pool_control.h"
#include "framework/ui/widgets/answer_text.h"
#include "framework/ui/widgets/image_text.h"
#include "framework/ui/window/ui_lang.h"
#include "game/registry/register_all.h"

namespace app {

namespace {

// The game's content package, whose atlases and tables the demo shows.
constexpr const char* kGameName = "proj_tesk";

// One list entry. Equality looks at number alone, so two cups with the same number are equal even
// when only one is selected.
struct Cup : gf::ISelectData {
    int number = 0;
    bool selected = false;
    explicit Cup(int n = 0) : number(n) {}
    bool Selected() const override { return selected; }
    void Selected(bool on) override { selected = on; }
    bool operator==(const Cup& o) const { return number == o.number; }
};

using Cups = gf::DynamicListProviderSelection<Cup>;

// Formats the text anew on each call, so a row rendered after a language switch reads in the new
// language.
std::string CupText(int number) {
    auto& lang = gf::GameFrameEntry::GetModule<gf::LangModule>();
    return lang.GetFormat("kit_row", number);
}

// A row: its number in the current language, tinted while selected; a tap selects and centres.
class CupView : public gf::DynamicBaseItem, public gf::IDynamicRenderSelect {
public:
    void OnCreate(gf::IDynamicListProvider* provider) override {
        // A provider of another type leaves cups_ null; the row then sets no text and ignores
        // taps.
        cups_ = dynamic_cast<Cups*>(provider);
    }
    void InitializeComponent() override {
        label_ = Get<eng::Text>("Label");
        image_ = gameObject->get<eng::Image>();
        if (auto* b = gameObject->get<eng::Button>())
            b->onClick.addListener([this] {
                // Reads index_ at the time of the tap and does not capture it, because OnRenderer
                // can give the same view another index. Before the first render it is -1 and the
                // tap does nothing.
                if (cups_ && index_ >= 0) cups_->SetSelect(index_, true, 0.3f);
            });
    }
    void OnRenderer(int index) override {
        index_ = index;
        if (label_ && cups_) label_->setText(CupText(cups_->GetData(index).number));
        // Clears a tint left from the index this view showed before; OnSelect puts it back where
        // it belongs.
        Tint(false);
    }
    void OnSelect() override { Tint(true); }
    void OnDeSelect() override { Tint(false); }

private:
    void Tint(bool on) {
        if (image_) image_->setColor(on ? eng::Color{1, 0.8f, 0.45f, 1} : eng::Color::white());
    }
    Cups* cups_ = nullptr;
    eng::Text* label_ = nullptr;
    eng::Image* image_ = nullptr;
    int index_ = -1;
};

// Gives the middle of the object in screen coordinates, or (0, 0) when the path is not found.
eng::Vec2 CentreOf(eng::Object& root, std::string_view path) {
    eng::Object* o = root.find(path);
    if (!o) return {};
    eng::Vec2 c[4];
    o->getOrAdd<eng::RectTransform>().screenCorners(c);
    return (c[0] + c[2]) * 0.5f;
}

// Every language-bound component under root shows the current language.
void RefreshLanguage(eng::Object& root) {
    // Visits components of every kind and casts each to the interface, so a new language-bound
    // type is covered once it implements IUILang.
    for (auto* c : root.getAllInChildren<eng::Component>(true))
        if (auto* l = dynamic_cast<gf::IUILang*>(c)) l->Refresh();
}

// The listeners set by Bind capture this object by reference, so it must stay at one address and
// outlive their last click. In runKitDemo it is a local that lasts beyond the final frame.
struct Demo {
    eng::Ref<eng::Object> window;
    Cups big, inverse, horizontal;
    int polygonHits = 0;
};

// Fills the lists, lays out the groups and attaches the listeners. The lookups by name are tested,
// so an absent object is skipped, but an object that is present must carry the component asked of
// it.
void Bind(Demo& d) {
    eng::Object& w = *d.window;
    auto list = [&](const char* path, Cups& cups, int count) {
        auto* content = w.find(path);
        auto* dl = content ? content->get<gf::DynamicList>() : nullptr;
        if (!dl) {
            eng::log::error("Kit demo: no dynamic list at ", path);
            return;
        }
        // Numbers start at 1 while indexes start at 0: in the big list index 0 shows 1 and index
        // 9999 shows 10000. The data is complete before the list is set up and updated.
        for (int i = 1; i <= count; ++i) cups.datas.emplace_back(i);
        dl->InitRendererList<Cup, CupView>(cups);
        cups.UpdateList();
    };
    list("BigList/Viewport/Content", d.big, 10000);
    list("InverseList/Viewport/Content", d.inverse, 60);
    list("HorizontalList/Viewport/Content", d.horizontal, 80);
    if (auto* grid = w.find("Grid")) grid->get<gf::GridLayout_M>()->RefreshChildsLayout();
    if (auto* row = w.find("MidRow")) row->get<gf::MidLayoutMono>()->ResetLayOut();
    if (auto* column = w.find("Column")) column->get<gf::VerticalLayout_M>()->RefreshChildsLayout();
    if (auto* answer = w.find("Answer")) {
        auto* a = answer->get<gf::AnswerText>();
        a->mesh();
        const char* answers[] = {"珍珠", "椰果"};
        // The answers go into the blanks in order; a blank for which null is returned is left
        // without one.
        for (int i = 0; i < 2; ++i)
            if (auto* t = a->GetUnderLineText(i)) t->setText(answers[i]);
    }
    if (auto* inline_ = w.find("Inline")) {
        auto* t = inline_->get<gf::ImageText>();
        // Tag colours multiply the text colour (white here), so each run names its own.
        t->SetText("<color=#5A3414>来一杯</color>" + gf::ImageText::GetImageText("Inline/cup", 40) +
                   "<color=#5A3414>再加</color>" + gf::ImageText::GetImageText("Inline/star", 34) +
                   " " + gf::ImageText::GetLinkText("看菜单", "menu"));
        t->HelfClick = [](const std::string& p) { eng::log::info("Kit demo: link ", p); };
    }
    if (auto* hit = w.find("PolygonArea/Hit")) {
        hit->get<eng::Button>()->onClick.addListener([&d] {
            ++d.polygonHits;
            if (auto* l = d.window->find("PolygonHits"))
                l->get<eng::Text>()->setText("× " + std::to_string(d.polygonHits));
        });
    }
    if (auto* lang = w.find("LangButton")) {
        lang->get<eng::Button>()->onClick.addListener([&d] {
            auto& m = gf::GameFrameEntry::GetModule<gf::LangModule>();
            // Any language other than ZH_CN switches to ZH_CN, so the button alternates between
            // the two.
            m.SetLangType(m.LangType() == gf::ELangType::ZH_CN ? gf::ELangType::EN
                                                               : gf::ELangType::ZH_CN);
            RefreshLanguage(*d.window);
            // The rows get their text from CupText and not from a language-bound component, so
            // each list is refreshed separately, after the language has changed.
            d.big.RefreshSoft();
            d.inverse.RefreshSoft();
            d.horizontal.RefreshSoft();
        });
    }
}

// Shots of the window and of each effect's region, next to `shot`.
void Shoot(eng::Renderer& r, eng::Object& w, const std::filesystem::path& shot,
           const std::string& lang) {
    // For out/kit.png and zh-CN the whole window goes to out/kit_zh-CN.png and a part such as Grid
    // to out/kit_Grid_zh-CN.png. The language in the name keeps the second round from overwriting
    // the first.
    std::filesystem::path dir = shot.parent_path();
    std::string stem = shot.stem().string();
    r.saveScreenshot(dir / (stem + "_" + lang + ".png"));
    const char* parts[] = {
        "BigList",     "InverseList", "HorizontalList", "Grid",     "MidRow", "OutlineText",
        "ThreeColor",  "TwoColor",    "ArcText",        "Answer",   "Inline", "MaskArea",
        "PolygonArea", "LangImage",   "CircleText",     "BakedCup", "Title"};
    for (const char* p : parts) {
        eng::Object* o = w.find(p);
        if (!o) continue;
        eng::Vec2 c[4];
        o->getOrAdd<eng::RectTransform>().screenCorners(c);
        float pad = 12;
        // Turns corners measured from the bottom into a rectangle measured from the top, widened
        // by pad on each side. With a height of 1280 and a part from y = 800 to 1000, the top is
        // 1280 - 1000 - 12 = 268 and the height 200 + 24 = 224.
        eng::Rect px{c[0].x - pad, static_cast<float>(r.height()) - c[2].y - pad,
                     c[2].x - c[0].x + 2 * pad, c[2].y - c[0].y + 2 * pad};
        r.saveScreenshot(dir / (stem + "_" + p + "_" + lang + ".png"), nullptr, &px);
    }
}

// The packed configuration bundle, deciphered with the seed of the game's bundle list.
std::shared_ptr<eng::Bundle> OpenConfigBundle(eng::Player& player) {
    std::filesystem::path root =
        player.app().contentPath() / gf::AppSetting::PlatformName() / kGameName;
    auto read = [](const std::filesystem::path& path) {
        // A file that cannot be opened gives an empty vector and no error at this point.
        std::ifstream in(path, std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
    };
    // The list is read before the configuration, because its RandomSeed is needed to decipher
    // those bytes.
    gf::PatchManifest manifest(
        gf::FileManager::Instance().DecryptString(read(root / "ABFiles.txt")));
    std::vector<std::uint8_t> bytes = read(root / eng::paths::genericBundle("data/config"));
    auto plain = gf::FileCipher::DecryptConfigBytes(bytes, manifest.RandomSeed());
    // This text is logged when deciphering gives nothing, since openBytes is then not called.
    // Otherwise openBytes receives the string for its own message.
    std::string error = "does not decipher";
    auto bundle = plain ? eng::Bundle::openBytes(std::move(*plain), error) : nullptr;
    if (!bundle) eng::log::error("Kit demo: the configuration bundle does not open: ", error);
    return bundle;
}

// The resource chain of the game's start (version list, bundle module, resources module), so
// atlases and tables load as they do in the game; done() runs once it stands.
void StartResources(std::function<void()> done) {
    gf::APPInfo::InitializeApp();
    gf::AppSetting::SetMineGameName(kGameName);
    gf::UserDataPrefs::OnInit();
    // Each module is initialised from the callback of the one before, so the bundle module starts
    // only when the version module has finished, and the resources module after that. done travels
    // by copy through the lambdas, as this function may return before the chain ends.
    gf::GameFrameEntry::Initialize(gf::GameFrameEntry::GetModule<gf::VersionMondule>(), [done] {
        gf::GameFrameEntry::Initialize(
            gf::GameFrameEntry::GetModule<gf::AssetbundleModule>(), [done] {
                gf::GameFrameEntry::Initialize(gf::GameFrameEntry::GetModule<gf::ResourcesModule>(),
                                               done);
            });
    });
}

}  // namespace

int runKitDemo(eng::Player& player, const Options& o) {
    // Registered ahead of the template's instantiation, which builds the window from the game's
    // components.
    game::RegisterAllComponents(player.components());
    auto& assets = eng::Assets::install(player);
    auto& renderer = eng::startRenderer(player, RenderOptionsOf(o, "UI kit demo"));
    if (!renderer.ok()) {
        eng::log::error(renderer.error());
        return 1;
    }
    auto& input = eng::startInput(player);
    eng::startUi(player);
    auto config = OpenConfigBundle(player);
    if (!config) return 1;
    gf::LangModule::hooks().configTables =
        [config](const std::string& table) -> std::optional<std::string> {
        auto text = config->load<eng::TextAsset>(table);
        return text ? std::optional<std::string>(text->text()) : std::nullopt;
    };
    // The framework's modules tick every frame, as the game's start entry has them do.
    player.addSystem(eng::Phase::Update, [] {
        const eng::Time& t = eng::time();
        gf::GameFrameEntry::ResourcesModuleUpdate(t.deltaTime, t.unscaledDeltaTime);
        gf::GameFrameEntry::Update(t.deltaTime, t.unscaledDeltaTime);
    });
    bool ready = false;
    StartResources([&ready] { ready = true; });
    // Readiness arrives through a callback that may need frames to pass, so up to 600 are run
    // while waiting. If the chain finished at once, none is run.
    for (int i = 0; i < 600 && !ready; ++i) player.frame();
    if (!ready) {
        eng::log::error("Kit demo: the resource modules did not start");
        return 1;
    }
    gf::GameFrameEntry::Start();
    auto& lang = gf::GameFrameEntry::GetModule<gf::LangModule>();
    gf::GameFrameEntry::Initialize(lang);
    lang.SetLocalLangLibrary(gf::LangBit(gf::ELangType::ZH_CN) | gf::LangBit(gf::ELangType::EN),
                             gf::ELangType::EN);
    // Chinese is chosen before the window exists, so the first pictures are Chinese and the first
    // tap on the language button leads to English.
    lang.SetLangType(gf::ELangType::ZH_CN);
    gf::GameObjectPoolControl::I().OnInit();

    auto tpl = assets.resolve("UI/Demo/KitDemoUI", eng::TemplateAsset::kKind);
    if (!tpl) {
        eng::log::error("Kit demo: the template UI/Demo/KitDemoUI is not in the content");
        return 1;
    }
    std::string error;
    Demo d;
    d.window = eng::Ref<eng::Object>(
        eng::instantiate(static_cast<eng::TemplateAsset&>(*tpl), nullptr, &error));
    if (!d.window) {
        eng::log::error("Kit demo: ", error);
        return 1;
    }
    // The canvas draws through this camera, so the baked model (a world renderer) sorts above it.
    auto cam = eng::Object::create("KitCamera");
    auto& camera = cam->add<eng::Camera>();
    // This is half the height of the view, so the camera shows 12.8 units from top to bottom.
    camera.orthographicSize = 6.4f;
    camera.backgroundColor = {0.965f, 0.92f, 0.867f, 1};
    cam->transform().setLocalPosition({0, 0, -10});
    d.window->get<eng::Canvas>()->worldCamera = eng::Ref<eng::Camera>(&camera);
    // Gives the new window one frame before Bind asks its components for lists, layouts and text.
    player.runFrames(1);
    Bind(d);

    std::int64_t frames = o.frames;
    if (o.headless) {
        player.runFrames(2);
        auto& script = input.script();
        eng::Vec2 list = CentreOf(*d.window, "BigList");
        // The drag passes through four points to end 300 pixels above its start, with y counting
        // upward, so the content moves up and later rows come into view.
        script
            .drag(
                {list, list + eng::Vec2{0, 60}, list + eng::Vec2{0, 160}, list + eng::Vec2{0, 300}})
            .wait(20);
        script.hover(list).wheel(-3).wait(20);
        script.tap(CentreOf(*d.window, "PolygonArea") + eng::Vec2{-30, -30}).wait(5);
        player.runFrames(60);
        // Select the row under the list's middle and let it centre.
        script.tap(list).wait(40);
        player.runFrames(45);
        if (!o.screenshot.empty()) {
            // The Chinese set is finished before the tap on the language button; the frames after
            // the tap let the refreshed texts reach the screen for the English set.
            Shoot(renderer, *d.window, o.screenshot, "zh-CN");
            script.tap(CentreOf(*d.window, "LangButton")).wait(10);
            player.runFrames(15);
            Shoot(renderer, *d.window, o.screenshot, "en");
        }
        if (frames == 0) frames = 30;
    }
    eng::log::info("Kit demo started (", o.headless ? "headless" : "window", ")");
    // Holds one frame back so that the picture shows the last one: with 30 frames, 29 run, the
    // shot is requested, and the final frame serves it. A screenshotFrame of 0 or more skips this
    // step.
    if (frames > 0 && !o.screenshot.empty() && o.screenshotFrame < 0) {
        player.run(frames - 1);
        renderer.requestScreenshot(o.screenshot);
        frames = 1;
    }
    player.run(frames);
    gf::GameFrameEntry::Shutdown();
    // HasInstance is asked first, so I() is not called at the end merely to dispose of a pool
    // nobody made.
    if (gf::GameObjectPoolControl::HasInstance()) gf::GameObjectPoolControl::I().OnDispose();
    return 0;
}

}  // namespace app
