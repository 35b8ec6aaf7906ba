// The permission scheduler and the tracking entry, with a test alternative SDK answering the
// tracking and notification queries (they exist only there).
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/controls.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/global/global_data.h"
#include "sdk/core/idfa_mono.h"
#include "sdk/core/permissions.h"
#include "tests/sdk/core/sdk_fixture.h"

namespace sdk {
namespace {

// The prompts are only noted, never shown, and the answers are public fields, so a test can change
// what the platform reports between two calls.
class PermissionSdk : public ISDK {
public:
    std::map<std::string, std::string> online;
    // In these tests a trackState of 0 is refused and 1 is allowed. The scheduler cases use -1,
    // with which the tracking prompt can still come up.
    int trackState = -1, notifications = 0, designMode = 0;
    std::vector<std::string> prompts;
    std::string ToString() const override { return "PermissionSdk"; }
    // An unknown parameter reads as an empty string, not as null, so clearing the map is the same
    // as having every parameter empty.
    OptString GetOnlineConfigParams(const std::string& param) override {
        auto it = online.find(param);
        return it == online.end() ? OptString("") : OptString(it->second);
    }
    int GetDesignModeStatic() override { return designMode; }
    int GetATTrackStateStatic() override { return trackState; }
    void ShowAllowedUserATTrackStatic() override { prompts.push_back("tracking"); }
    int IsAllowedUserNotificationStatic() override { return notifications; }
    void ShowAllowedUserNotificationStatic() override { prompts.push_back("notifications"); }
};

class PermissionsTest : public test::SdkTest {
protected:
    // The saved notice and tracking values are reset before the SDK starts, so no test begins with
    // another's counts. The alternative SDK is a member with an initializer and so exists before
    // this body runs. It is attached once the root is up.
    PermissionsTest() {
        // Replaces the Android platform chosen by the base constructor, and has to come before
        // StartSdk so that the root starts on this one.
        gf::AppSetting::EPlatformType = gf::EReleasePlatform::RPWebGL_DY;
        gf::UserDataPrefs::OnInit();
        gf::GlobalData::SetNoticeCount(0);
        gf::GlobalData::SetNoticeTouchtime("");
        gf::GlobalData::SetIDFAReceiveAward(0);
        gf::GlobalData::SetIDFAIsOpen(0);
        StartSdk();
        QEVSDKManager::Instance().SetOtherPlatformSdk(alt);
        PermissionMgr::ClearRequests();
    }
    ~PermissionsTest() override { PermissionMgr::ClearRequests(); }
    // Defines both requests with these parameters, then the prompts at each (entries, seconds).
    std::vector<std::string> Run(const std::string& idfa, const std::string& notice,
                                 std::vector<std::pair<int, double>> entries) {
        // Defining a type that is already defined logs an error, so requests from an earlier run
        // have to go first.
        PermissionMgr::ClearRequests();
        alt->online = {{"IDFA_touchtime", idfa}, {"Notice_touchtime", notice}};
        IsOpen(SDKOpenFunction::DesignMode, true);
        // Push comes first on purpose for the test: when both are due and tracking is prompted,
        // the order of definition can't be the cause.
        PermissionMgr::DefineRequestPermission(PermissionType::Push);
        PermissionMgr::DefineRequestPermission(PermissionType::IDFA);
        std::vector<std::string> out;
        for (auto [n, t] : entries) {
            // Emptied for each entry, so every element of the result belongs to one check. "-"
            // means that nothing was prompted, otherwise the first prompt is reported.
            alt->prompts.clear();
            PermissionMgr::CheckRequestPermission(n, t);
            out.push_back(alt->prompts.empty() ? "-" : alt->prompts.front());
        }
        return out;
    }
    std::shared_ptr<PermissionSdk> alt = std::make_shared<PermissionSdk>();
};

TEST_F(PermissionsTest, SchedulerChoosesTheDuePromptOfHighestPriority) {
    using L = std::vector<std::string>;
    // A parameter "3_120" means 3 entries and 120 seconds, and both must be reached. Entry (2,
    // 500) fails on the count, (3, 100) on the time, and (3, 120) passes because equal values are
    // enough.
    struct Case {
        const char* idfa;
        const char* notice;
        int designMode;
        std::vector<std::pair<int, double>> entries;
        L prompts;
    } cases[] = {
        // Tracking from the third entry after 120 s; notifications never due before it.
        {"3_120",
         "9_999",
         0,
         {{2, 500}, {3, 100}, {3, 120}, {4, 200}},
         {"-", "-", "tracking", "tracking"}},
        // A bad tracking value leaves it off; an empty notice value: due at the first entry.
        {"3x120", "", 0, {{1, 0}, {2, 100}}, {"notifications", "notifications"}},
        {"3", "", 0, {{1, 0}}, {"notifications"}},
        // Both due: tracking (20) over notifications (10).
        {"1_0", "1_0", 0, {{1, 0}}, {"tracking"}},
        // Review mode: tracking after 2 entries and 60 s whatever the parameter; no notifications.
        {"", "1_0", 1, {{1, 0}, {2, 59}, {2, 60}}, {"-", "-", "tracking"}},
    };
    for (const auto& c : cases) {
        alt->designMode = c.designMode;
        // A shown notification raises this saved count, and a request defined afterwards is no
        // longer needed. Without the reset, the second case would keep later ones from prompting.
        // Within one run the count doesn't stop a repeat: that case prompts at both of its
        // entries.
        gf::GlobalData::SetNoticeCount(0);
        alt->trackState = -1;
        EXPECT_EQ(Run(c.idfa, c.notice, c.entries), c.prompts) << c.idfa << " / " << c.notice;
    }
    alt->designMode = 0;
    // With no entries, Run only defines the requests. That alone is enough to save the tracking
    // parameter.
    Run("3_120", "", {});
    EXPECT_EQ(gf::GlobalData::IDFATouchtime(), "3_120");
}

TEST_F(PermissionsTest, MalformedNoticeParameterFallsBackToTheSavedThresholds) {
    // Saved thresholds of 4 entries and 30 seconds, which the unusable "bad" must neither replace
    // nor overwrite.
    gf::GlobalData::SetNoticeTouchtime("4_30");
    Run("", "bad", {});
    auto* push = PermissionMgr::Request(PermissionType::Push);
    ASSERT_TRUE(push);
    EXPECT_EQ(push->needOpenUICount, 4);
    EXPECT_EQ(push->needGameTimes, 30);
    // Entry 3 is below the saved count of 4 despite its 100 seconds, and (4, 30) meets both limits
    // exactly.
    EXPECT_EQ(Run("", "bad", {{3, 100}, {4, 30}}),
              (std::vector<std::string>{"-", "notifications"}));
    EXPECT_EQ(gf::GlobalData::NoticeCount(), 1) << "shown once: never built as needed again";
    // An empty parameter would make the notification due at the first entry, so the "-" here comes
    // from the count of 1.
    EXPECT_EQ(Run("", "", {{1, 0}}), std::vector<std::string>{"-"});
    // Run left its Push request defined, which makes this one a duplicate.
    PermissionMgr::DefineRequestPermission(PermissionType::Push);
    EXPECT_TRUE(log_.Has("权限申请错误---重复的权限申请=[Push]"));
}

TEST_F(PermissionsTest, TrackingEntryGrantsItsRewardOnce) {
    // The parameter name ends in the game's name, and the value "1" opens the entry for that game.
    alt->online = {{"IDFA_Game_" + gf::AppSetting::MineGameName(), "1"}};
    IsOpen(SDKOpenFunction::DesignMode, true);
    alt->trackState = 0;  // refused so far
    EXPECT_TRUE(IDFAHelper::RefreshIDFAEnterState());
    EXPECT_EQ(IDFAHelper::CurrentState, IDFAState::NoOpenIDFA);
    IDFAHelper::OnOpenTrackingClick();  // state 0: the preferences page, not the prompt
    EXPECT_TRUE(alt->prompts.empty());
    alt->trackState = 1;  // allowed
    // Allowed but not yet rewarded is a state of its own. It turns into ReceiveAward once the
    // award is marked below.
    EXPECT_EQ(IDFAHelper::RefreshIDFAState(), IDFAState::NoReceiveAward);
    IDFAHelper::MarkTrackingOpen();
    IDFAHelper::MarkAwardReceived();
    EXPECT_EQ(IDFAHelper::RefreshIDFAState(), IDFAState::ReceiveAward);
    EXPECT_FALSE(IDFAHelper::RefreshIDFAEnterState()) << "the reward was taken";
    // With the map empty the parameter reads as "", which closes the entry and is logged as a
    // configuration error.
    alt->online.clear();
    EXPECT_FALSE(IDFAHelper::RefreshIDFAEnterState());
    EXPECT_TRUE(log_.Has("IDFA:在线参数配置错误"));
}

TEST_F(PermissionsTest, EntryRewardsOnceWithinASecondOfTrackingAllowed) {
    alt->trackState = 0;
    auto root = eng::Object::create("Entry");
    auto open = eng::Object::create("Open", root.get());
    auto award = eng::Object::create("Award", root.get());
    auto tips = eng::Object::create("Tips", root.get());
    // Kept inactive while the component is added and its references are set, so that it starts
    // with all of them in place.
    root->setActive(false);
    auto& entry = root->add<IDFAMono>();
    entry.btnOpenIDFA = eng::Ref<eng::Button>(&open->add<eng::Button>());
    entry.btnReceiveAward = eng::Ref<eng::Button>(&award->add<eng::Button>());
    entry.objReceiveTips = tips;
    int rewards = 0;
    entry.ReceiveAwardCallBack = [&] { ++rewards; };
    root->setActive(true);
    Frames(2);
    EXPECT_EQ(entry.StartState(), IDFAState::NoOpenIDFA);
    EXPECT_TRUE(open->activeSelf());
    EXPECT_FALSE(tips->activeSelf());
    // Nothing notifies the entry of this change. It has to find out by asking for the state again,
    // which is why the test runs frames before it looks.
    alt->trackState = 1;                     // the player allows tracking
    for (int i = 0; i < 70; ++i) Frames(1);  // a little over a second of game time
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(tips->activeSelf());
    EXPECT_FALSE(open->activeSelf());
    EXPECT_EQ(gf::GlobalData::IDFAReceiveAward(), 1);
    // Tracking stays allowed during these frames, so an entry that went on checking without regard
    // to the award already given would raise the count to 2.
    for (int i = 0; i < 120; ++i) Frames(1);
    EXPECT_EQ(rewards, 1) << "one reward";
}

}  // namespace
}  // namespace sdk
