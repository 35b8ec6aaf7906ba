// The logout window and the age-rating badge, headless with the simulated device: what the
// player sees page by page, and screenshots of every page in both orientations.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/service.h"
#include "engine/render/renderer.h"
#include "framework/data/clog.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/global_event_type.h"
#include "framework/net/http_manager.h"
#include "game/common/login/login_out_ui.h"
#include "game/common/login/login_procedure_base.h"
#include "game/common/login/register.h"
#include "game/common/login/under_age_limit_level.h"
#include "platform/device/device.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/core/qev_sdk_manager.h"
#include "sdk/services/ads/register.h"
#include "sdk/services/rating/rating_link.h"
#include "sdk/services/report/register.h"
#include "tests/framework/ui/ui_fixture.h"

namespace game::login::test {
namespace {

using nlohmann::json;

// Both callbacks are overridden to do nothing, so these tests drive just the logout side of
// LoginProcedureBase: LogOut, LogoutWindow, SetUseInfo and SdkUser.
class QuietLogin : public LoginProcedureBase {
public:
    void SuccessToConnectionServer() override {}
    void LoginSuccess() override {}
};

class LoginWindowTest : public gf::test::UITest {
protected:
    // Runs once per test, after UITest has built its player. The prefs folder is configured before
    // OnInit, the simulated device is installed before InitSDK, and the component types are
    // registered before a test instantiates a template that uses them. IsPortrait starts as true,
    // which is why windows opened by most tests come from the LogoutUIV template.
    LoginWindowTest() {
        gf::CLog::ActiveLogTag(gf::kDefaultLogTags);
        gf::CLog::SetIsShowLog(true);
        gf::AppSetting::IsIgnoreSDK = false;
        gf::AppSetting::IsPortrait = true;
        gf::UserDataPrefs::Configure({.folder = player->app().persistentDataPath() / "prefs"});
        gf::UserDataPrefs::OnInit();
        device = &plat::Device::install(*player);
        sdk::RegisterReportComponents(player->components());
        sdk::RegisterAdsComponents(player->components());
        RegisterLoginComponents(player->components());
        sdk::QEVSDKManager::InitSDK();
        Frames(1);
        InitUI();
    }
    // Puts back the static state that outlives the fixture. IsPortrait goes to false whichever
    // orientation the test finished in. The HasInstance checks keep teardown from asking for a
    // singleton that the test did not have.
    ~LoginWindowTest() override {
        gf::UserDataPrefs::Configure({});
        gf::AppSetting::IsPortrait = false;
        if (gf::HttpManager::HasInstance()) gf::HttpManager::Instance().Dispose();
        if (sdk::QEVSDKManager::HasInstance()) sdk::QEVSDKManager::Instance().Shutdown();
    }

    // Goes through LogOut as the game does, and does not construct the window itself. The check is
    // EXPECT_NE because ASSERT_NE contains a bare return, which does not compile in a function
    // that returns a reference.
    LoginOutUI& Open() {
        login.LogOut(nullptr);
        LoginOutUI* w = login.LogoutWindow();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // One frame of dt seconds.
    void Frame(double dt) {
        player->setNextFrameTime(dt);
        player->frame();
    }
    // Scaled seconds in quarter-second frames (a frame's scaled time is clamped).
    void Seconds(double s) {
        // Rounds up to whole quarter-second frames: Seconds(3) runs 12 of them, and Seconds(0.3)
        // would run two, or half a second. The 1e-9 stops rounding error in s from adding an extra
        // frame.
        for (double t = 0; t < s - 1e-9; t += 0.25) Frame(0.25);
    }
    // Sends the click straight to the object's handler, with no pointer position or hit test, so
    // it does not prove that the button is visible. A missing outlet ends this helper but not the
    // calling test, because ASSERT_NE returns from Click alone.
    void Click(LoginOutUI& w, const std::string& outlet) {
        eng::Object* o = w.Outlet(outlet);
        ASSERT_NE(o, nullptr) << outlet;
        eng::PointerEvent e;
        EXPECT_TRUE(eng::execute<eng::PointerClickHandler>(
            o, [&](eng::PointerClickHandler& h) { h.onPointerClick(e); }))
            << outlet << " takes no click";
    }
    // Sets the toggle's value directly. The window reacts within the call, so tests can check the
    // button without running a frame.
    void Agree(LoginOutUI& w, bool on) {
        w.Outlet("ToggleChoise")->get<eng::Toggle>()->setIsOn(on);
    }
    // The two frames let changes made just before the call reach the rendered image. The directory
    // call also succeeds when the folder already exists, so repeated shots are fine.
    void Shot(const std::string& name) {
        Frames(2);
        auto dir = std::filesystem::path(GF_BUILD_DIR) / "screenshots" / "login";
        std::filesystem::create_directories(dir);
        std::string error;
        ASSERT_NE(eng::renderer(), nullptr);
        EXPECT_TRUE(eng::renderer()->saveScreenshot(dir / name, &error)) << error;
    }
    // Counts over the device's whole journal, which is not cleared between steps. A test that
    // repeats an action must therefore compare with a count taken beforehand. Each comparison adds
    // 0 or 1 to n.
    int Sent(const std::string& method) const {
        int n = 0;
        for (const auto& c : device->journal()) n += c.method == method;
        return n;
    }

    // Points at the device installed on the player in the constructor; the fixture does not delete
    // it.
    plat::Device* device = nullptr;
    // Being a member, it is destroyed after the fixture's destructor body but before the UITest
    // base, so the player still exists at that point.
    QuietLogin login;
};

// The button needs two conditions, a finished countdown and a toggle that is on. The test meets
// them in both orders, so neither one alone can reveal it.
TEST_F(LoginWindowTest, CountdownAndAgreementGateTheButton) {
    LoginOutUI& w = Open();
    Frames(1);  // the window's first frame starts the countdown clock
    w.Show(nullptr);
    Frame(1.0 / 60);
    // The label shows whole seconds rounded down: 15 minus 1/60 leaves about 14.98, shown as 14.
    // Three seconds later 11.98 shows as 11, and after 12 more the time has run out and the number
    // disappears.
    EXPECT_EQ(w.TimerText(), "注销账号(14)");
    EXPECT_EQ(w.ShownPage(), 0);
    EXPECT_TRUE(w.CountDownShown());
    EXPECT_FALSE(w.LogoutButtonShown());
    Seconds(3);
    EXPECT_EQ(w.TimerText(), "注销账号(11)");

    // Countdown first, then the toggle.
    Seconds(12);
    EXPECT_EQ(w.TimerText(), "注销账号");
    EXPECT_TRUE(w.CountDownShown()) << "the toggle is still off";
    Agree(w, true);
    EXPECT_TRUE(w.LogoutButtonShown());
    EXPECT_FALSE(w.CountDownShown());
    // Withdrawing the agreement takes the button away but does not restart the clock, so the label
    // stays without a number.
    Agree(w, false);
    EXPECT_FALSE(w.LogoutButtonShown());
    EXPECT_TRUE(w.CountDownShown());
    EXPECT_EQ(w.TimerText(), "注销账号");

    // Toggle first, then the countdown; a second Show restarts at 15 s on page 0.
    w.Show(nullptr);
    Frame(1.0 / 60);
    EXPECT_EQ(w.TimerText(), "注销账号(14)");
    Agree(w, true);
    EXPECT_FALSE(w.LogoutButtonShown()) << "the countdown is not over";
    Seconds(15);
    EXPECT_TRUE(w.LogoutButtonShown());
}

TEST_F(LoginWindowTest, PagesConfirmAndAnswers) {
    // The server address is the local loopback, so a request made during the test cannot leave the
    // machine.
    login.Init("https://127.0.0.1:9", "");
    auto info = std::make_shared<LoginUseInfo>();
    // The confirm step needs an SDK user. Without this record the last click would log a warning
    // and send nothing, as ConfirmWithoutAUserSendsNothing checks.
    info->sdkUserData = std::make_shared<gf::LoginUserData>();
    info->sdkUserData->userId = "acc-1";
    login.SetUseInfo(info);
    LoginOutUI& w = Open();
    // One second more than the countdown. Even if the first quarter-second frame merely starts the
    // clock, 15.75 seconds remain, which is past 15.
    Seconds(16);
    Agree(w, true);
    ASSERT_TRUE(w.LogoutButtonShown());
    Click(w, "BtnLogout");
    EXPECT_EQ(w.ShownPage(), 1);
    Click(w, "BtnConfirmPanel1True");
    EXPECT_EQ(w.ShownPage(), 2);
    EXPECT_FALSE(w.LoadingShown());
    Click(w, "BtnConfirmPanel2Logout");
    EXPECT_TRUE(w.LoadingShown());
    EXPECT_EQ(w.ShownPage(), 2) << "the mask covers page 2";
    EXPECT_EQ(Sent("doAccountLoginOffStatic"), 1);

    // The test plays the SDK's answer by sending the event itself. A value of 2 leads to the
    // success page and -1, further down, to the failure page.
    gf::MsgDispatcher::SendMessage(gf::GlobalEventType::ReceiveLoginOut, gf::Args::Of(2));
    EXPECT_FALSE(w.LoadingShown());
    EXPECT_EQ(w.ShownPage(), 3);
    EXPECT_EQ(login.SdkUser(), nullptr) << "the account is removed";

    // The failure page, and its close button.
    login.LogOut(nullptr);
    EXPECT_EQ(login.LogoutWindow(), &w) << "the same window comes back";
    EXPECT_EQ(w.ShownPage(), 0);
    gf::MsgDispatcher::SendMessage(gf::GlobalEventType::ReceiveLoginOut, gf::Args::Of(-1));
    EXPECT_EQ(w.ShownPage(), 4);
    Click(w, "BtnLogoutFailClose");
    EXPECT_FALSE(w.object().activeSelf());
}

// Each of the three cancel buttons belongs to a different page, so each round first walks to the
// page that holds its button: none, one or two clicks deep.
TEST_F(LoginWindowTest, CancelsHideTheWindow) {
    LoginOutUI& w = Open();
    Frame(0.1);
    for (const char* cancel : {"BtnCancel", "BtnConfirmPanel1Cancel", "BtnConfirmPanel2Cancel"}) {
        SCOPED_TRACE(cancel);
        // The previous round left the window hidden. LogOut shows it again on page 0, so the
        // deeper rounds have to repeat the wait and the agreement.
        login.LogOut(nullptr);
        EXPECT_TRUE(w.object().activeSelf());
        if (std::string(cancel) == "BtnConfirmPanel1Cancel") {
            Seconds(16);
            Agree(w, true);
            Click(w, "BtnLogout");
        }
        if (std::string(cancel) == "BtnConfirmPanel2Cancel") {
            Seconds(16);
            Agree(w, true);
            Click(w, "BtnLogout");
            Click(w, "BtnConfirmPanel1True");
        }
        Click(w, cancel);
        EXPECT_FALSE(w.object().activeSelf());
    }
}

// Confirming with no SDK user: a warning, and neither the server nor the SDK is asked.
TEST_F(LoginWindowTest, ConfirmWithoutAUserSendsNothing) {
    LoginOutUI& w = Open();
    Seconds(16);
    Agree(w, true);
    Click(w, "BtnLogout");
    Click(w, "BtnConfirmPanel1True");
    Click(w, "BtnConfirmPanel2Logout");
    EXPECT_EQ(CountLogged("Login:注销账号时没有SDK用户"), 1);
    EXPECT_EQ(Sent("doAccountLoginOffStatic"), 0);
}

// A template without some outlets: each missing one is named, the rest still works.
TEST_F(LoginWindowTest, MissingOutletsAreNamed) {
    auto t = std::make_shared<eng::TemplateAsset>();
    t->name = "PartialLogout";
    // LogoutTimerText is the one outlet this template provides. The LoginOutUI component is added
    // by its type name, so that Make finds it on the instance.
    t->data = gf::test::WindowTemplate("PartialLogout", {"LogoutTimerText"});
    t->data["components"].push_back({{"type", "LoginOutUI"}});
    gf::ResourceCollection collection;
    collection.LoginoutUIV = t;
    eng::Object* o = LoginOutUI::Make(&collection);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(CountLogged("注销登录采取域名[A]的资源[PartialLogout]"), 1);
    // At least one log line per name is enough, since the same missing outlet may be looked up
    // more than once.
    for (const char* name : {"LogoutProtocolPanel", "BtnLogout", "ToggleChoise", "LoginUIRoot"})
        EXPECT_GE(CountLogged(std::string("未找到GameObject对象,请在UIOutlet中设置:") + name), 1)
            << name;
    auto* w = o->get<LoginOutUI>();
    // Without a domain group the record's template is not used.
    collection.domainGroup = gf::DomainGroup::None;
    eng::Object* builtin = LoginOutUI::Make(&collection);
    ASSERT_NE(builtin, nullptr);
    // rfind with position 0 is a prefix test, so a suffix on the instance name does not matter.
    // The V template is expected because the fixture set portrait.
    EXPECT_EQ(builtin->name().rfind("LogoutUIV", 0), 0u);
    // Back to the partial window, not the built-in one: its timer must still run to the end
    // although the button, toggle and panels are missing.
    w->Show(nullptr);
    Seconds(16);
    EXPECT_EQ(w->TimerText(), "注销账号");
    w->LoginOutComplete(true);
    // A complete window would show page 3 here. With no page objects to show, the result is -1.
    EXPECT_EQ(w->ShownPage(), -1);
}

TEST_F(LoginWindowTest, EveryPagePortraitAndLandscape) {
    // Portrait has to come first, because the resize and the scaler change for landscape are not
    // undone inside the loop.
    for (bool portrait : {true, false}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        gf::AppSetting::IsPortrait = portrait;
        if (!portrait) {
            // 960 by 540 is exactly half the 1920 by 1080 reference in both directions, so the
            // layout is scaled by 0.5 without distortion.
            eng::renderer()->resize(960, 540);
            canvas->get<eng::CanvasScaler>()->referenceResolution = {1920, 1080};
        }
        // A new procedure per pass is needed because a procedure keeps its window and would return
        // the portrait one again. The orientation must be set before LogOut creates the window.
        QuietLogin fresh;
        fresh.LogOut(nullptr);
        LoginOutUI* w = fresh.LogoutWindow();
        ASSERT_NE(w, nullptr);
        const std::string side = portrait ? "portrait" : "landscape";
        EXPECT_EQ(w->object().name().rfind(portrait ? "LogoutUIV" : "LogoutUIH", 0), 0u);
        Frame(1.0 / 60);
        if (!portrait) {
            EXPECT_EQ(w->Outlet("TipsgGroup")->get<eng::ColumnLayout>()->spacing, 40)
                << "Chinese tips are spaced wider";
        }
        Shot(side + "_0_notice_counting.png");
        Seconds(16);
        Agree(*w, true);
        Shot(side + "_0_notice_ready.png");
        Click(*w, "BtnLogout");
        Shot(side + "_1_confirm.png");
        Click(*w, "BtnConfirmPanel1True");
        Shot(side + "_2_confirm.png");
        Click(*w, "BtnConfirmPanel2Logout");
        Shot(side + "_2_loading.png");
        // This procedure has no SDK user, so no answer will come from the device. The two result
        // pages are opened by calling the completion method directly.
        w->LoginOutComplete(true);
        Shot(side + "_3_success.png");
        w->LoginOutComplete(false);
        Shot(side + "_4_failure.png");
        // Removes this pass's window and runs a frame, so that it does not show up in the next
        // orientation's screenshots.
        eng::destroy(&w->object());
        Frames(1);
    }
}

// Derives from LoginWindowTest for its simulated device, started SDK and registered login
// components; the logout window itself is not opened.
class BadgeTest : public LoginWindowTest {
protected:
    // The profile is patched before the badge is instantiated, and the sprite list is resized
    // before its first frame, so the badge starts with both in place. Each call adds another root
    // under the canvas and leaves earlier ones there. Returns null if the template fails to load.
    eng::Object* Badge(json values, int sprites = 3) {
        device->patchProfile({{"values", std::move(values)}});
        auto t = gf::UIModule::Loader().LoadBuiltin("UI/AgeBadgeTest");
        EXPECT_NE(t, nullptr);
        if (!t) return nullptr;
        auto root = eng::instantiate(*t, canvas.get());
        eng::Object* badge = root->find("AgeBadge");
        auto* c = badge->get<UnderAgeLimitLevel>();
        c->imgs.resize(static_cast<std::size_t>(sprites));
        Frames(1);
        return badge;
    }
    // Gives an empty string when no sprite is set, so a search for a sprite name fails cleanly
    // instead of dereferencing null.
    static std::string SpriteOf(eng::Object* badge) {
        auto* s = badge->get<eng::Image>()->sprite();
        return s ? s->name : std::string();
    }
};

TEST_F(BadgeTest, LevelsPickTheirSprite) {
    struct Case {
        int level, pageVersion;
        bool shown;
        const char* sprite;
    };
    // Level 0 hides the badge, and so does page version 2 even with a valid level of 16. These two
    // rows account for the two log lines expected at the end.
    const Case cases[] = {
        {8, 0, true, "AgeOther"},  {12, 0, true, "Age12"},     {16, 0, true, "Age16"},
        {0, 0, false, "AgeOther"}, {16, 2, false, "AgeOther"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The journal runs on across the cases, so each click is measured as an increase of one
        // over this count.
        const int before = Sent("showEligibleAgeAlertStatic");
        eng::Object* b = Badge(
            {{"getUnderAgeLimitLevelStatic", c.level}, {"getAppInfoPageVersion", c.pageVersion}});
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->activeSelf(), c.shown);
        EXPECT_NE(SpriteOf(b).find(c.sprite), std::string::npos) << SpriteOf(b);
        if (c.shown) {
            eng::PointerEvent e;
            eng::execute<eng::PointerClickHandler>(
                b, [&](eng::PointerClickHandler& h) { h.onPointerClick(e); });
            EXPECT_EQ(Sent("showEligibleAgeAlertStatic"), before + 1) << "the notice opens";
        }
    }
    EXPECT_EQ(CountLogged("SDK:适龄提醒返回值是0，隐藏适龄提醒按钮"), 2);
}

// Level 16 normally shows Age16. With one sprite short the badge logs a warning, stays visible
// with its original sprite and ignores clicks.
TEST_F(BadgeTest, TwoSpritesOnly) {
    eng::Object* b = Badge({{"getUnderAgeLimitLevelStatic", 16}}, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(CountLogged("SDK:适龄提醒所需的按钮图不全"), 1);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_NE(SpriteOf(b).find("AgeOther"), std::string::npos) << "the button keeps its look";
    const int before = Sent("showEligibleAgeAlertStatic");
    eng::PointerEvent e;
    eng::execute<eng::PointerClickHandler>(
        b, [&](eng::PointerClickHandler& h) { h.onPointerClick(e); });
    EXPECT_EQ(Sent("showEligibleAgeAlertStatic"), before);
}

TEST_F(BadgeTest, Screenshot) {
    for (int level : {8, 12, 16}) {
        eng::Object* b = Badge({{"getUnderAgeLimitLevelStatic", level}});
        ASSERT_NE(b, nullptr);
        // Places the badges side by side: level / 4 - 2 gives 0, 1 and 2 for levels 8, 12 and 16,
        // so x is 40, 210 and 380.
        b->get<eng::RectTransform>()->setAnchoredPosition(
            {40.f + 170.f * float(level / 4 - 2), -40});
        // Later badges are drawn over the earlier ones, so their parent's image is made
        // transparent; otherwise it would cover the badges already placed.
        if (level != 8) b->parent()->get<eng::Image>()->setColor({0, 0, 0, 0});
    }
    Shot("badges.png");
}

}  // namespace
}  // namespace game::login::test
