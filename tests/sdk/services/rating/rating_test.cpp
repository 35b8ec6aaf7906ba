/*
 * Exercises the rating prompt: the gate that decides whether it may open, the window with its
 * layouts and stars, and the rewarded variant. A request goes from the user manager through the
 * gate to the window, which updates counters in the global data and sends reports and platform
 * calls to a simulated device, where the tests read them back. The window, the counters and the
 * report settings are shared static state. The fixture therefore sets the starting values for each
 * test and takes the window and hooks down afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/data/clog.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/global/global_data.h"
#include "platform/device/device.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/core/qev_sdk_manager.h"
#include "sdk/core/sdk_open_function.h"
#include "sdk/services/ads/register.h"
#include "sdk/services/rating/drive_evaluate_procedure.h"
#include "sdk/services/rating/evaluate_ui.h"
#include "sdk/services/rating/rating_link.h"
#include "sdk/services/report/register.h"
#include "sdk/services/report/report_manager.h"
#include "tests/framework/ui/ui_fixture.h"

namespace {

using nlohmann::json;

// Stands in for the game's side of a rewarded rating. It counts calls and does nothing else, so a
// test can tell whether the rating was opened, rewarded or closed.
class StarReward : public sdk::IDriveEvaluateProcedure {
public:
    void OpenDirveEvaluateUI() override { ++opened; }
    void SendReward() override { ++rewards; }
    void CloseDirveEvaluateUI() override { ++closed; }
    int opened = 0, rewards = 0, closed = 0;
};

// Brings up the device, the SDK, the UI and the rating link, then clears the stored values that
// the gate looks at, so that a first request in a new test can pass.
class RatingTest : public gf::test::UITest {
protected:
    RatingTest() {
        gf::CLog::ActiveLogTag(gf::kDefaultLogTags);
        gf::CLog::SetIsShowLog(true);
        gf::AppSetting::IsIgnoreSDK = false;
        gf::AppSetting::IsPortrait = true;
        sdk::ReportManager::useReportType = sdk::UseReportType::ALL;
        // The folder lies below this player's own data path, so saved counters stay with the
        // player of the test. The destructor puts the default configuration back.
        gf::UserDataPrefs::Configure({.folder = player->app().persistentDataPath() / "prefs"});
        gf::UserDataPrefs::OnInit();
        device = &plat::Device::install(*player);
        sdk::RegisterReportComponents(player->components());
        sdk::RegisterAdsComponents(player->components());
        sdk::QEVSDKManager::InitSDK();
        Frames(1);
        InitUI();
        sdk::LinkRating();
        user = sdk::AppUserManager::Instance();
        gf::GlobalData::SetIsShowEvaluate(0);
        gf::GlobalData::SetShowEvaluateUICount(0);
        // A stored day of -1 differs from the current one, which keeps the once-a-day check from
        // refusing the first request.
        gf::GlobalData::SetLastShowEvaluateUIDay(-1);
    }
    // The window, the hooks and the SDK manager are reached through static state and would carry
    // over into the next test. HasInstance guards the shutdown in case the manager is already
    // gone.
    ~RatingTest() override {
        gf::UserDataPrefs::Configure({});
        sdk::EvaluateUI::Reset();
        sdk::AppUserManager::SetRatingHooks({});
        if (sdk::QEVSDKManager::HasInstance()) sdk::QEVSDKManager::Instance().Shutdown();
    }
    // The results of the two IsOpen calls are dropped: they are made for their effect, so that the
    // gate sees the new values on its next run.
    void Values(json values) {
        device->patchProfile({{"values", std::move(values)}});
        sdk::IsOpen(sdk::SDKOpenFunction::ShowEvaluate, true);
        sdk::IsOpen(sdk::SDKOpenFunction::DesignMode, true);
    }
    void Version(const std::string& v) {
        device->patchProfile({{"onlineParams", {{"pingjia2020", v}}}});
    }
    // Matches the first argument of a report and returns the second, in sending order. A report
    // with a key alone gives an empty string, and one without arguments is skipped.
    std::vector<std::string> Reports(const std::string& key) {
        std::vector<std::string> out;
        for (const auto& r : device->reports())
            if (!r.args.empty() && r.args[0] == key)
                out.push_back(r.args.size() > 1 ? r.args[1] : "");
        return out;
    }
    // Counts over the device's whole journal, so expectations are running totals that do not
    // restart when the window is reopened.
    int Sent(const std::string& method) {
        int n = 0;
        for (const auto& c : device->journal()) n += c.method == method;
        return n;
    }
    // Destroys the old window before resetting the instance, because OpenWindow on a living window
    // keeps its first version. The guards cover the first call in a test, when there is no window
    // yet. Closing is counted in closes.
    void Reopen(const std::string& version) {
        if (auto* ui = sdk::EvaluateUI::Instance(); ui && ui->Root()) eng::destroy(ui->Root());
        sdk::EvaluateUI::Reset();
        sdk::EvaluateUI::OpenWindow(version, nullptr, [this] { ++closes; });
        Frames(1);
    }
    plat::Device* device = nullptr;
    sdk::AppUserManager* user = nullptr;
    int closes = 0;
};

// Starts with every check failing. Each pass expects the line of the first check that still fails
// and then mends that one alone. As the later conditions are still bad, the rows prove the order
// of the checks as well as their messages. A check moved in the gate must move in this table too.
TEST_F(RatingTest, GateRefusesInOrderWithItsLine) {
    auto drive = std::make_shared<StarReward>();
    struct Step {
        const char* line;
        std::function<void()> fix;  // makes this test pass for the next row
    };
    // Every row starts where the ones before it were fixed.
    Values({{"getNetworkingStateStatic", 0},
            {"isShowEvaluate", false},
            {"getDesignModeStatic", 1},
            {"getOrganicInstallStatic", 0}});
    gf::GlobalData::SetIsShowEvaluate(1);
    // Runs before Day is read, so that the day stored on the next line is the current one and the
    // same-day row really refuses.
    gf::GlobalData::CheckNewDay();
    gf::GlobalData::SetLastShowEvaluateUIDay(gf::GlobalData::Day());
    gf::GlobalData::SetShowEvaluateUICount(1);
    Version("0");
    // Asks for far more time than the test can reach; the matching row sets it to 0, which is met
    // at once.
    user->SetFirstEvaluateTimes(1e9f);
    const Step steps[] = {
        {"显示评价失败----网络未打开",
         [&] {
             // Relies on the patch merging into the profile: the other values must keep their
             // failing state for the rows that follow.
             Values({{"getNetworkingStateStatic", 1}});
         }},
        {"显示评价失败----已经弹出了评价", [] { gf::GlobalData::SetIsShowEvaluate(0); }},
        {"显示评价失败----今天已经弹出了评价了",
         [] { gf::GlobalData::SetLastShowEvaluateUIDay(gf::GlobalData::Day() - 1); }},
        {"显示评价失败----评价开关被关闭",
         [&] {
             Values({{"isShowEvaluate", true}});
         }},
        {"显示评价失败----pingjia2020在线参数为0", [&] { Version("3.5"); }},
        {"显示评价失败----开了审核",
         [&] {
             Values({{"getDesignModeStatic", 0}});
         }},
        {"显示评价失败----时长还未达到", [&] { user->SetFirstEvaluateTimes(0); }},
        {"显示激励评价失败----该用户是自然量用户",
         [&] {
             Values({{"getOrganicInstallStatic", 2}});
         }},
        {"显示激励评价失败----激励评价流程未赋值，请调用:SetDriveEvaluateProcedure",
         [&] { user->SetDriveEvaluateProcedure(drive); }},
        {"显示激励评价失败----已经显示了普通评价",
         [] { gf::GlobalData::SetShowEvaluateUICount(0); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.line);
        // Cleared so that the count of 1 below belongs to this attempt alone.
        lines.clear();
        EXPECT_FALSE(user->ShowEvaluate_M([] {}));
        EXPECT_EQ(CountLogged(s.line), 1);
        s.fix();
    }
    // All passed: the rewarded rating starts and the plain window opens as well.
    EXPECT_TRUE(user->ShowEvaluate_M([] {}));
    EXPECT_EQ(drive->opened, 1);
    EXPECT_EQ(drive->StarThreshold(), 5);
    ASSERT_NE(sdk::EvaluateUI::Instance(), nullptr);
    EXPECT_TRUE(sdk::EvaluateUI::Instance()->IsOpen());
    // The plain window runs text 3.5 as new2Point5, which needs five stars, the same number as the
    // rewarded threshold above.
    EXPECT_EQ(sdk::EvaluateUI::Instance()->Version(), sdk::EvaluateVersion::new2Point5);
}

TEST_F(RatingTest, ThreeFormsOfTheRequest) {
    Version("");
    // The built-in record: group A, the built-in window.
    EXPECT_TRUE(user->ShowEvaluate_M([] {}));
    EXPECT_EQ(CountLogged("评价采取域名[A]的资源[UI/EvaluateUI]"), 1);
    EXPECT_TRUE(sdk::EvaluateUI::Instance()->IsOpen());
    EXPECT_EQ(CountLogged("显示评价失败----今天已经弹出了评价了"), 0);
    // Same day: refused.
    EXPECT_FALSE(user->ShowEvaluate_M([] {}));
    EXPECT_EQ(CountLogged("显示评价失败----今天已经弹出了评价了"), 1);

    // Clears the day again, so that the refusal below comes from the missing resource of group E
    // and not from the once-a-day check.
    gf::GlobalData::SetLastShowEvaluateUIDay(-1);
    EXPECT_FALSE(user->ShowEvaluate_M(gf::DomainGroup::E, [] {}));
    EXPECT_EQ(CountLogged("显示评价失败：请导入对应域名[E]的相应评价资源"), 1);

    // Reset once more, so that the next result does not depend on whether a refused request stores
    // the day.
    gf::GlobalData::SetLastShowEvaluateUIDay(-1);
    EXPECT_TRUE(user->ShowEvaluate_M(nullptr, [] {}));

    auto record = sdk::ParseResourceCollection(R"({"domainGroup":0,"Evaluate":"UI/EvaluateUI"})");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->domainGroup, gf::DomainGroup::None);
    EXPECT_NE(record->Evaluate, nullptr);
    // The record has to be an object; an array is valid JSON but gives no record.
    EXPECT_FALSE(sdk::ParseResourceCollection("[]"));
}

TEST_F(RatingTest, VersionsChooseLayoutThresholdAndReports) {
    struct Row {
        const char* text;
        const char* part;  // the layout shown
        int needed;
        const char* reportKey;  // "" none
    };
    const Row rows[] = {
        {"0", "New", 4, ""},
        {"1", "Old", 4, "pingjia"},
        {"2.1", "New", 1, "xingpinjia"},
        {"2.4", "New", 4, "xingpinjia"},
        {"2.5", "New", 5, "xingpinjia"},
        {"2.51", "XunWenpingjia", 4, ""},
        {"3.5", "New", 5, "xingpinjia"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        // Each opening raises this count. Without the reset the second row would report open2
        // instead of open1, and the third opening would end the prompt.
        gf::GlobalData::SetShowEvaluateUICount(0);
        // Reports pile up over the rows, so just those from this index on belong to the current
        // one.
        const auto before = device->reports().size();
        Reopen(r.text);
        auto* ui = sdk::EvaluateUI::Instance();
        // Exactly one of the three layouts may be active, so the hidden ones are checked along
        // with the shown one.
        for (const char* part : {"Old", "New", "XunWenpingjia"})
            EXPECT_EQ(ui->Part(part)->activeSelf(), std::string(part) == r.part) << part;
        EXPECT_EQ(sdk::EvaluateUI::StarsNeeded(ui->Version()), r.needed);
        std::vector<std::string> sent;
        for (auto i = before; i < device->reports().size(); ++i)
            sent.push_back(device->reports()[i].args[0] + ":" + device->reports()[i].args[1]);
        // An empty key demands that opening sends no report at all.
        if (*r.reportKey)
            EXPECT_EQ(sent, std::vector<std::string>{std::string(r.reportKey) + ":open1"});
        else
            EXPECT_TRUE(sent.empty());
    }
}

TEST_F(RatingTest, StarsDecideStoreOrLowScoreState) {
    Reopen("2.4");
    auto* ui = sdk::EvaluateUI::Instance();
    ASSERT_EQ(ui->StarButtons().size(), 5u);
    ASSERT_EQ(ui->StarImages().size(), 5u);
    // Two stars are below the four that 2.4 needs. The window stays open and swaps its next button
    // for the confirm button, and the prompt already counts as answered.
    ui->OnStarChosen("2");
    EXPECT_EQ(gf::GlobalData::IsShowEvaluate(), 1);
    EXPECT_TRUE(ui->IsOpen());
    EXPECT_TRUE(ui->Part("Choise")->activeSelf());
    EXPECT_TRUE(ui->Part("NewBtnTrue")->activeSelf());
    EXPECT_FALSE(ui->Part("NewBtnNext")->activeSelf());
    // One image stays active for each chosen star, so two of the five are counted.
    int shown = 0;
    for (auto& img : ui->StarImages()) shown += img->object().activeSelf();
    EXPECT_EQ(shown, 2);
    ui->OnStarChosen("5");  // a second click is ignored
    EXPECT_EQ(Sent("showEvaluate"), 0);
    // Confirming a low score leads to feedback instead of the store, closes the window and runs
    // the close callback once.
    ui->OnNewTrueClick();
    EXPECT_EQ(Sent("showFeedback"), 1);
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_EQ(closes, 1);

    // Undoes the answered mark left by the choice above, so that the next window starts as an
    // unanswered prompt.
    gf::GlobalData::SetIsShowEvaluate(0);
    Reopen("2.4");
    // Four meets the threshold of 2.4 exactly: the store is asked for at once and the window
    // closes without a confirm click.
    sdk::EvaluateUI::Instance()->OnStarChosen("4");
    EXPECT_EQ(Sent("showEvaluate"), 1);
    EXPECT_FALSE(sdk::EvaluateUI::Instance()->IsOpen());
    EXPECT_EQ(Reports("xingpinjia").back(), "click4");

    gf::GlobalData::SetIsShowEvaluate(0);
    gf::GlobalData::SetShowEvaluateUICount(0);  // the third open would end the prompt
    Reopen("2.5");
    // Text that is not a number takes the low-score path and is still reported, as click0.
    sdk::EvaluateUI::Instance()->OnStarChosen("not a number");  // 0 stars
    EXPECT_TRUE(sdk::EvaluateUI::Instance()->IsOpen());
    EXPECT_EQ(Reports("xingpinjia").back(), "click0");
}

TEST_F(RatingTest, CountersSavedAndThirdOpenEndsThePrompt) {
    Reopen("1");
    auto* ui = sdk::EvaluateUI::Instance();
    EXPECT_EQ(gf::GlobalData::ShowEvaluateUICount(), 1);
    EXPECT_EQ(gf::GlobalData::LastShowEvaluateUIDay(), gf::GlobalData::Day());
    // Waiting is reported as close but does not mark the prompt as answered; the value is still 0
    // after the next opening.
    ui->OnWaitClick();
    sdk::EvaluateUI::OpenWindow("2.5", nullptr, [] {});  // same window, first version
    EXPECT_EQ(ui->Version(), sdk::EvaluateVersion::old);
    EXPECT_EQ(gf::GlobalData::IsShowEvaluate(), 0);
    // The third opening sets the mark by itself, with no star chosen and no button pressed in
    // between.
    sdk::EvaluateUI::OpenWindow("1", nullptr, [] {});
    EXPECT_EQ(gf::GlobalData::IsShowEvaluate(), 1);
    EXPECT_EQ(Reports("pingjia"), (std::vector<std::string>{"open1", "close", "open2", "open3"}));
    ui->OnLikeClick();
    EXPECT_EQ(Sent("showEvaluate"), 1);
    EXPECT_EQ(Reports("pingjia").back(), "like");
}

TEST_F(RatingTest, WindowScale) {
    EXPECT_FLOAT_EQ(sdk::EvaluateUI::ScaleFor(true, false, 1080, 760), 0.8f);
    EXPECT_FLOAT_EQ(sdk::EvaluateUI::ScaleFor(true, false, 1080, 1200), 1.f);
    EXPECT_FLOAT_EQ(sdk::EvaluateUI::ScaleFor(true, true, 720, 1280), 0.66f);
    EXPECT_FLOAT_EQ(sdk::EvaluateUI::ScaleFor(true, true, 1080, 1920), 1.f);
    // A zero in the third argument does no harm when the first is false: the scale stays 1.
    EXPECT_FLOAT_EQ(sdk::EvaluateUI::ScaleFor(false, false, 0, 500), 1.f);
    Reopen("2.5");
    auto* root = sdk::EvaluateUI::Instance()->Root();
    EXPECT_EQ(root->parent()->name(), "UIMessage");
}

TEST_F(RatingTest, RewardedRatingRewardsAHighScoreFiveSecondsLater) {
    auto low = std::make_shared<StarReward>();
    low->StartDriveEvaluate("3.5");
    // 3.5 asks for five stars, so four are reported as 4X. The procedure closes without opening
    // the store, and the prompt counts as answered.
    low->OnDriveStarChosen(4);
    EXPECT_EQ(Reports("jilihaoping"), std::vector<std::string>{"4X"});
    EXPECT_EQ(Sent("showEvaluate"), 0);
    EXPECT_EQ(low->closed, 1);
    EXPECT_EQ(gf::GlobalData::IsShowEvaluate(), 1);
    low->OnDriveStarChosen(5);  // one answer per procedure
    EXPECT_EQ(Reports("jilihaoping").size(), 1u);

    // A second procedure is needed because the first has used up its one answer. This time the
    // choice goes through the user manager, which hands it to the procedure set on it.
    auto high = std::make_shared<StarReward>();
    user->SetDriveEvaluateProcedure(high);
    high->StartDriveEvaluate("3.4");
    user->DriveEvaluateUserChoise(5);
    EXPECT_EQ(Sent("showEvaluate"), 1);
    player->time().timeScale = 0;  // real time
    // 49 frames of 0.1 s make 4.9 s, just short of the five seconds. Three more reach 5.2 s, and
    // the reward comes although the time scale is 0.
    for (int i = 0; i < 49; ++i) {
        player->setNextFrameTime(0.1);
        player->frame();
    }
    EXPECT_EQ(high->rewards, 0);
    for (int i = 0; i < 3; ++i) {
        player->setNextFrameTime(0.1);
        player->frame();
    }
    EXPECT_EQ(high->rewards, 1);
    EXPECT_EQ(low->rewards, 0);
}

}  // namespace
