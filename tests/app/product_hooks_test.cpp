// What the framework asks of the layers above it is answered by the shipped start itself: the
// common settings, the home entry, the saved-data and language reports, the click-over-UI test,
// the atlas requests; and the framework's own templates show the framework's texts.
#include <fstream>

#include "engine/assets/atlas_requests.h"
#include "engine/assets/types.h"
#include "engine/core/template.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/unit_converter.h"
#include "framework/kernel/global/utils.h"
#include "framework/kernel/startup/startup_hooks.h"
#include "framework/media/lang/game_frame_lang.h"
#include "framework/media/lang/lang_module.h"
#include "framework/resources/asset_bundle_manager.h"
#include "framework/ui/widgets/gf_ui_lang_text.h"
#include "framework/ui/window/ui_module.h"
#include "game/common/login/login_out_ui.h"
#include "game/common/login/login_procedure_base.h"
#include "game/windows/orignal_start_ui.h"
#include "product_start.h"
#include "sdk/services/ads/ads_manager.h"

namespace app::test {
namespace {

// The helpers only query what the test device and data folder hold at that moment, so a test has
// to run its frames before it counts.
class ProductHooks : public ProductStart {
protected:
    // Reports of that method whose arguments hold the text.
    int ReportsWith(const std::string& method, const std::string& text) {
        int n = 0;
        for (const auto& r : Device().reports()) {
            if (r.method != method) continue;
            for (const auto& a : r.args)
                if (a.find(text) != std::string::npos) {
                    ++n;
                    // Stops at the first matching argument, so a report counts once however many
                    // of its arguments hold the text: searching "a" in the arguments "a" and "ab"
                    // adds 1, not 2.
                    break;
                }
        }
        return n;
    }
    // Compares the whole first argument, unlike ReportsWith, which accepts the text anywhere
    // inside an argument.
    int Toasts(const std::string& text) {
        int n = 0;
        for (const auto& c : Calls("showToast"))
            if (!c.args.empty() && c.args[0] == text) ++n;
        return n;
    }
    // Searches all folders below dir_ and returns the first match. An empty path means not found,
    // which callers test with empty().
    fs::path Find(const std::string& fileName) {
        for (const auto& e : fs::recursive_directory_iterator(dir_))
            if (e.path().filename() == fileName) return e.path();
        return {};
    }
};

// Each hook is turned into a bool, which is false for an unset one. The lists are written by hand,
// so a new hook is checked only once it is added here.
TEST_F(ProductHooks, NoHookOfTheStartIsLeftEmpty) {
    Start().runFrames(300);
    const gf::StartupHooks& s = gf::Startup::Hooks();
    // The transition curtain is the framework's own unless a host replaces it.
    for (bool set :
         {bool(s.initSdk), bool(s.addStartGameAction), bool(s.goUnionGameHome),
          bool(s.showUnionGame), bool(s.isGameHomeThisEngine), bool(s.gameStarts),
          bool(s.setGameId), bool(s.startMineGame), bool(s.closeIapProcedure), bool(s.hideBanner),
          bool(s.initAudioManager), bool(s.destroyAudioManager), bool(s.checkPermissions),
          bool(s.showUpdateDialog), bool(s.reportClientError), bool(s.reportSaveUserData)})
        EXPECT_TRUE(set);
    const gf::CommonSettingsHooks& c = gf::GameFrameEntry::GetCommonSettingsHooks();
    for (bool set : {bool(c.initSdk), bool(c.isReleaseVersion), bool(c.isSupportLog),
                     bool(c.setAdsGameName), bool(c.showToast), bool(c.reportLogOpen)})
        EXPECT_TRUE(set);
    const auto& lang = gf::LangModule::hooks();
    // Two of these, configTables and refreshWindows, are not filled by LinkStartup, so this also
    // proves that the rest of the start has set its share.
    for (bool set :
         {bool(lang.configTables), bool(lang.localeLanguageCode), bool(lang.systemRegion),
          bool(lang.reportClientError), bool(lang.refreshWindows)})
        EXPECT_TRUE(set);
}

TEST_F(ProductHooks, TheStartRunsTheCommonSettingsAndEntersTheHomeScreen) {
    // The counter is a static that outlives a single test, so the check below measures the
    // increase and not the total.
    const int homeBefore = gf::GameFrameEntry::EnterHomeCount;
    auto& player = Start();
    player.runFrames(600);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    EXPECT_EQ(Logged("初始化SDK"), 2) << "once at the application step, again in the settings";
    EXPECT_EQ(gf::GameFrameEntry::EnterHomeCount, homeBefore + 1);
    // The release package's log is off: the home entry shows in the update dialog it asks for.
    EXPECT_EQ(Calls("showUpdateDalogStatic").size(), 1u);
    auto* ads = sdk::AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    // The name arrives through the setAdsGameName hook as two parts joined by a comma: game "A"
    // with model "B" must read "A,B".
    EXPECT_EQ(ads->GameName,
              gf::AppSetting::MineGameName() + "," + gf::AppSetting::mineGameModelName);
    EXPECT_GT(gf::UnitConverter::ScreenDpi(), 0);

    // A touch on the start button is over the UI.
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    ASSERT_NE(ui, nullptr);
    auto menu = ui->GetUI<game::MainMenu::orignalStartUI>();
    ASSERT_TRUE(menu && menu->StartGameBtn);
    auto& in = *eng::input();
    in.script().press(app::centreOf(&menu->StartGameBtn->object()));
    // The press is only scripted input; a frame has to run before the UI can see it, so the
    // question below comes after this line.
    player.frame();
    EXPECT_TRUE(gf::Utils::IsClickOnUI());
}

// isDebugVersion false makes the package a release one, and isSupportLogStatic is the SDK's answer
// to the isSupportLog hook. With false the log is closed silently; with true it opens, and the
// player gets one warning toast while one report goes out.
TEST_F(ProductHooks, AReleasePackageFollowsTheSdksLogSwitchAndSaysSoWhenItIsOn) {
    struct Case {
        bool supportLog;
        const char* line;
        int toasts;
    };
    for (const Case& c : {Case{false, "关闭日志", 0}, Case{true, "开启日志", 1}}) {
        auto& player =
            Start({{"values", {{"isDebugVersion", false}, {"isSupportLogStatic", c.supportLog}}}});
        player.runFrames(300);
        EXPECT_GE(Logged(c.line), 1) << c.supportLog;
        EXPECT_EQ(Toasts("警告：正式包开启了日志"), c.toasts) << c.supportLog;
        // The expected toast count serves for the report too, because both come together: 0 and 0
        // with the log off, 1 and 1 with it on.
        EXPECT_EQ(ReportsWith("onNewEvent", "gmtool_showlog"), c.toasts) << c.supportLog;
        EXPECT_EQ(gf::CLog::IsShowLog(), c.supportLog);
    }
}

TEST_F(ProductHooks, SavedDataReportsAFirstStartWithoutAFileAndEverySave) {
    auto& player = Start();
    player.runFrames(300);
    // The text means "file does not exist". A first start has no saved data, and that must be
    // reported exactly once, not at every read.
    EXPECT_EQ(ReportsWith("onNewEvent", "文件不存在"), 1);
    player.app().setFocus(false);  // the phone leaves the game: everything is saved
    player.runFrames(2);
    // At least one, since leaving the game may save more than once. Only the presence of the save
    // report matters here.
    EXPECT_GE(ReportsWith("onNewEvent", "engine_save_userdata"), 1);
    EXPECT_FALSE(Find("UserData.txt").empty());
}

TEST_F(ProductHooks, SavedDataReportsAnUnreadableFile) {
    // The saved-data store is read once a process: the damaged file is there before the start.
    const fs::path userData = dir_ / "LocalFile" / "UserData" / "UserData.txt";
    fs::create_directories(userData.parent_path());
    // "[}" is not valid JSON. The temporary stream closes at the end of this statement, so the
    // damaged file is complete on disk before Start reads it.
    std::ofstream(userData) << "[}";
    auto& player = Start();
    player.runFrames(300);
    // The search text has no space after the colon because it must match the compact JSON of the
    // report. The text in the next check means "data parsing failed", and one report may satisfy
    // both.
    EXPECT_EQ(ReportsWith("onNewEvent", "\"engine_errorid\":1001"), 1);
    EXPECT_EQ(ReportsWith("onNewEvent", "数据解析失败"), 1);
}

TEST_F(ProductHooks, AnAtlasAskedForLateIsFoundOrLoadedByTheGamesAtlasLoader) {
    auto& player = Start();
    player.runFrames(300);
    // Collects every answer instead of keeping the last, so that the size check below also catches
    // a callback that has run twice.
    std::vector<std::shared_ptr<eng::SpriteAtlas>> answers;
    ASSERT_TRUE(eng::AtlasRequests::of(player).request(
        "Common", [&](std::shared_ptr<eng::SpriteAtlas> a) { answers.push_back(std::move(a)); }))
        << "the start-up entry carries the atlas loader";
    // Loading takes an unknown number of frames, so the loop ends at the first answer and gives up
    // after 120. A timeout shows up as size 0 in the next check.
    for (int i = 0; i < 120 && answers.empty(); ++i) player.frame();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[0]->tag, "Common");
    EXPECT_TRUE(answers[0]->getSprite("button"));
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// Follows a sprite through three states: its atlas not loaded, the sprite awaiting it with nothing
// drawn, then texture, size and vertices present once the atlas is there.
TEST_F(ProductHooks, ASpriteOfAnAtlasNotLoadedIsAskedForAndShowsOnceItLoads) {
    auto& player = Start();
    player.runFrames(300);
    // The precondition of the whole test: with the atlas already loaded, the sprite would never
    // wait and the checks on the waiting state would mean nothing.
    ASSERT_FALSE(gf::AssetBundleManager::GetLoadedAssetBundle("uiatlas/popups.spriteatlas.bundle"))
        << "the start menu does not use that atlas";
    // A template naming the sprite, built under the window canvas as a window's is.
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    ASSERT_NE(ui, nullptr);
    eng::TemplateAsset panel;
    // In the sprite field the part before # names the atlas, whose bundle is the lower-case
    // uiatlas/popups path checked above, and the part after it names the sprite.
    panel.data = {{"name", "LatePanel"},
                  {"components",
                   {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {100, 100}}}}},
                    {{"type", "Image"}, {"fields", {{"sprite", "UIAtlas/Popups#icon_tea"}}}}}}};
    std::string error;
    // Building the template is all the test does to get the atlas: no request is made by hand, so
    // the load must be set off by the sprite reference itself.
    auto made = eng::instantiate(panel, ui->CanvasObject(), &error);
    ASSERT_TRUE(made) << error;
    auto* image = made->get<eng::Image>();
    ASSERT_TRUE(image && image->sprite());
    EXPECT_TRUE(eng::awaitingAtlas(*image->sprite())) << "the atlas is not loaded yet";
    EXPECT_EQ(image->mesh().currentVertCount(), 0) << "nothing drawn meanwhile";
    // image->sprite() is read again on each pass, so the wait works whether the sprite is filled
    // in place or replaced.
    for (int i = 0; i < 120 && eng::awaitingAtlas(*image->sprite()); ++i) player.frame();
    EXPECT_FALSE(eng::awaitingAtlas(*image->sprite()));
    EXPECT_TRUE(image->sprite()->texture);
    EXPECT_GT(image->sprite()->nativeSize().x, 0);
    EXPECT_GT(image->mesh().currentVertCount(), 0);
    EXPECT_TRUE(gf::AssetBundleManager::GetLoadedAssetBundle("uiatlas/popups.spriteatlas.bundle"))
        << "loaded by the game's atlas loader";
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The account-removal window as the login procedure opens it.
class QuietLogin : public game::login::LoginProcedureBase {
public:
    // Both steps do nothing, so the test can open the account-removal window without a server or a
    // finished login behind it.
    void SuccessToConnectionServer() override {}
    void LoginSuccess() override {}
};

// Opens the window once, compares its visible labels with the framework's language table, then
// switches the language and back while watching the title.
TEST_F(ProductHooks, TheLogoutWindowsTextsAreFrameworkTextsThatFollowTheLanguage) {
    auto& player = Start();
    player.runFrames(300);
    QuietLogin login;
    login.LogOut(nullptr);
    auto* window = login.LogoutWindow();
    ASSERT_NE(window, nullptr);
    player.frame();
    // The argument true brings in inactive children as well, which is why the loop over the texts
    // below filters on activeInHierarchy.
    auto texts = window->object().getAllInChildren<gf::GFUILangText>(true);
    ASSERT_GE(texts.size(), 20u);
    auto title = [&] {
        for (auto* t : texts)
            if (t->Key() == "Logout.protocolTitle") return t->Value();
        return std::string("<none>");
    };
    // The countdown button writes its own text over its label.
    for (auto* t : texts) {
        if (t->object().activeInHierarchy() && t->Key() != "Logout.uninstall") {
            EXPECT_EQ(t->Value(), gf::GameFrameLang::Get(t->Key())) << t->Key();
        }
    }
    auto& lang = gf::GameFrameEntry::GetModule<gf::LangModule>();
    const gf::ELangType first = lang.LangType();
    EXPECT_EQ(title(),
              first == gf::ELangType::EN ? "Before you delete your account" : "注销账号须知");
    // The starting language is not fixed, so the test picks one that surely differs: from EN it
    // goes to ZH_CN, from anything else to EN. Started in ZH_CN, the title must read Chinese, then
    // English, then Chinese again.
    const gf::ELangType other =
        first == gf::ELangType::EN ? gf::ELangType::ZH_CN : gf::ELangType::EN;
    // The window stays open and the label pointers gathered earlier are still used, so the texts
    // must update themselves without a rebuild.
    lang.SetLangType(other);
    EXPECT_EQ(title(),
              other == gf::ELangType::EN ? "Before you delete your account" : "注销账号须知");
    // Going back shows that the switch works in both directions and leaves the language as the
    // test found it.
    lang.SetLangType(first);
    EXPECT_EQ(title(), gf::GameFrameLang::Get("Logout.protocolTitle"));
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace app::test
