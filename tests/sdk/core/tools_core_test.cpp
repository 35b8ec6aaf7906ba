// The platform tools' start (test-package toast, domain mode), the framework's questions the
// SDK answers, the SDK cache link and the WeChat mini-game wrapper.
#include <gtest/gtest.h>

#include "engine/bridge/bridge.h"
#include "framework/kernel/core/game_frame_mono.h"
#include "framework/kernel/global/global_data.h"
#include "sdk/core/android_class.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/sdk_tool_manager.h"
#include "sdk/core/service_links.h"
#include "sdk/core/wx_sdk_manager.h"
#include "sdk_fixture.h"

namespace sdk {
namespace {

// Stands in for the report services: counts the root's reports and keeps the SDK cache.
class FakeReports : public eng::Component, public ReportRootLink, public SdkCacheLink {
    ENG_COMPONENT(ReportManager)
public:
    int inits = 0, illegalDomains = 0;
    // Each entry reads "old>new", so a first login shows up as ">u7" with nothing before the sign.
    std::vector<std::string> userChanges;
    // Answer to CacheLoaded; switching it off makes the SDK look as if its cache had not been read
    // yet.
    bool loaded = true;
    std::vector<std::string> keys;
    int saves = 0;
    void InitReportManager() override { ++inits; }
    void ReportGetDType() override { ++illegalDomains; }
    void ReportLoginUserIDChange(const std::string& a, const std::string& b) override {
        userChanges.push_back(a + ">" + b);
    }
    bool CacheLoaded() const override { return loaded; }
    std::optional<std::string> CachedDeviceId() const override { return "dev-42"; }
    bool HasOnceReportKey(const std::string& k) const override {
        return std::find(keys.begin(), keys.end(), k) != keys.end();
    }
    void AddOnceReportKey(const std::string& k) override {
        // No check for duplicates here: if the caller forgot to ask HasOnceReportKey first, a
        // repeated key would show up as a second entry and a second save.
        keys.push_back(k);
        ++saves;
    }
};

class ToolsCoreTest : public test::SdkTest {
protected:
    ToolsCoreTest() { player_.components().add<FakeReports>(); }
    // Native answers for the common class before the SDK starts.
    template <class V>
    void Answer(const std::string& method, int arity, V value) {
        // The answer is registered under method name and argument count, so the arity must match
        // the call. The value is copied into the handler and returned for every call, whatever the
        // arguments.
        eng::bridge::Bridge::of(player_).add(
            AndroidClass::GameCommonActHelper_javaClass(), method, arity,
            [value](const eng::bridge::Args&) { return eng::bridge::Value(value); });
    }
    // Valid once the SDK has started, since the component is looked up on the root's object.
    FakeReports& Reports() {
        return *QEVSDKManager::Instance().SdkGameObject()->get<FakeReports>();
    }
};

TEST_F(ToolsCoreTest, DomainModeAndTestPackageToastAtStart) {
    struct Row {
        const char* netDType;
        bool debug, versionPackage;
        bool active, illegalToast, testToast;
    };
    // An empty mode and "1" leave domain loading off, "2" and "3" turn it on. "abc" is no number,
    // yet it also ends up active, with the illegal-mode toast and one report. The test-package
    // toast needs a debug build that is not a version package, which is why the last row, debug
    // but a version package, stays silent.
    const Row rows[] = {
        {"", true, false, false, false, true}, {"1", true, false, false, false, true},
        {"2", true, false, true, false, true}, {"abc", false, false, true, true, false},
        {"3", true, true, true, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string("NetDType=") + r.netDType + (r.debug ? " debug" : " release"));
        // A fresh player per row lets the SDK start again from nothing; the component and the
        // bridge answers have to be registered anew because they belong to that player.
        eng::Player player(Options(dir_ / r.netDType));
        player.components().add<FakeReports>();
        auto& bridge = eng::bridge::Bridge::of(player);
        const auto& cls = AndroidClass::GameCommonActHelper_javaClass();
        std::string mode = r.netDType;
        // The handler ignores the requested key and gives the mode for any online parameter.
        bridge.add(cls, "getOnlineConfigParams", 1,
                   [mode](const eng::bridge::Args&) { return eng::bridge::Value(mode); });
        bool debug = r.debug;
        bridge.add(cls, "isDebugVersion", 0,
                   [debug](const eng::bridge::Args&) { return eng::bridge::Value(debug); });
        int fetches = 0;
        // The hook is static while the lambda refers to this row's counter, so it is cleared at
        // the end of the row before the counter goes out of scope.
        gf::GameFrameMono::DomainFetch =
            [&fetches](std::string) -> eng::Task<std::optional<std::string>> {
            ++fetches;
            // The fetch brings nothing back, and the count below shows that it is still made just
            // once within the three frames.
            co_return std::nullopt;
        };
        // Set before InitSDK because the toast is decided during the start; it is static too and
        // is reset with the hook.
        gf::AppSetting::IsVersionPackage = r.versionPackage;
        log_.Clear();
        QEVSDKManager::InitSDK();
        for (int i = 0; i < 3; ++i) player.frame();
        auto* tools = SDKToolManager::Instance();
        auto* reports = QEVSDKManager::Instance().SdkGameObject()->get<FakeReports>();
        EXPECT_EQ(tools->IsActiveD(), r.active);
        EXPECT_EQ(log_.Has("准备加载域名配置"), r.active);
        EXPECT_EQ(fetches, r.active ? 1 : 0);
        EXPECT_EQ(log_.Has("msg[错误!，非法的域名获取模式]"), r.illegalToast);
        EXPECT_EQ(reports->illegalDomains, r.illegalToast ? 1 : 0);
        EXPECT_EQ(log_.Has("msg[请注意，这个包是测试包！！！！]"), r.testToast);
        gf::GameFrameMono::DomainFetch = nullptr;
        gf::AppSetting::IsVersionPackage = false;
    }
}

TEST_F(ToolsCoreTest, FrameworkQuestionsAreAnsweredByTheSdk) {
    // Both answers must be in place before StartSdk for the start to see them.
    Answer("isDebugVersion", 0, false);
    Answer("getDaysByFirstLaunch", 0, 4);
    StartSdk();
    EXPECT_FALSE(SDKToolManager::Instance()->IsDebugVer);
    EXPECT_TRUE(gf::GlobalData::IsReleaseVersion());
    EXPECT_EQ(gf::GlobalData::InstallDay(), 4);
    gf::GlobalData::SetLoginUserID("u7");
    EXPECT_EQ(Reports().userChanges.back(), ">u7");
    // With SDK use off a package is a debug package unless it is a version package.
    SDKToolManager::Instance()->IsDebugVer = true;
    EXPECT_FALSE(gf::GlobalData::IsReleaseVersion());
    // The version-package flag outranks IsDebugVer: that is still true here, yet the package now
    // counts as a release.
    gf::AppSetting::IsVersionPackage = true;
    EXPECT_TRUE(gf::GlobalData::IsReleaseVersion());
}

TEST_F(ToolsCoreTest, DeviceIdComesFromTheSdkCache) {
    StartSdk();
    // The id is the one FakeReports returns from CachedDeviceId, reached through its SdkCacheLink
    // side.
    EXPECT_EQ(AppInfoManager::Instance()->Dev_ID(), "dev-42");
}

// Handler that writes banners and events into one list, so their relative order can be compared as
// well as their number.
class CountingWxHandler : public WXSdkHandler {
public:
    std::vector<std::string> events;
    bool ready = true;
    void Update() override {}
    void CreateBanner(const std::vector<WXCreateBannerAdParam>&) override {}
    void CreateInterstitial(const std::vector<WXCreateInterstitialAdParam>&) override {}
    void CreateVideo(const std::vector<WXCreateRewardedVideoAdParam>&) override {}
    void ShowBanner() override { events.push_back("ShowBanner"); }
    void HideBanner() override {}
    void ShowInterstitial() override {}
    // Calls back before returning, which is why the test can read its flag right after ShowVideo
    // without running frames.
    void ShowVideo(std::function<void(const std::string&, bool)> callback) override {
        callback("v", true);
    }
    bool AdsIsReady() override { return ready; }
    void ReportEventNow(const std::string&, const std::string&) override {}
    void ReportEventCount(const std::string&, const std::string&, WxReportType) override {}
    void OnNewEvent(const std::string& id, const std::string& json) override {
        events.push_back(id + json);
    }
    void ShareAppMessage(const std::string&, const std::string&) override {}
    // The prefix proves that the answer passed through the handler and was not made up by the
    // wrapper.
    OptString GetOnlineConfigParams(const std::string& key) override { return "p:" + key; }
    void ShowToast(const std::string&) override {}
    std::optional<WXAccountInfo> GetAccountInfoSync() override { return WXAccountInfo{}; }
};

TEST_F(ToolsCoreTest, WeChatWrapperWithAndWithoutHandler) {
    StartSdk();
    WXSdkManager wx;
    // Without a handler the queries fall back to false or nullopt, and the readiness question also
    // logs that no ad instance is set.
    EXPECT_FALSE(wx.AdsIsReady());
    EXPECT_TRUE(log_.Has("微信广告实例未初始化"));
    EXPECT_EQ(wx.GetOnlineConfigParams("k"), std::nullopt);
    EXPECT_EQ(wx.GetAccountInfoSync(), std::nullopt);
    wx.ShowBanner();  // nothing without a handler

    // A once-only event is recorded even without a handler, and sent at most once.
    wx.OnNewEventOnlyOnce("first", "{}");
    EXPECT_EQ(Reports().keys, std::vector<std::string>{"first"});
    auto handler = std::make_shared<CountingWxHandler>();
    wx.Init(handler);
    // The key was recorded while no handler was set, so this call is refused as already reported
    // and "first" never reaches the handler.
    wx.OnNewEventOnlyOnce("first", "{}");
    EXPECT_TRUE(log_.Has("WX：单次上报事件[first]已经上报过"));
    wx.OnNewEventOnlyOnce("second", R"({"a":1})");
    wx.ShowBanner();
    // An exact comparison: a late delivery of "first" would appear here as an additional entry.
    EXPECT_EQ(handler->events, (std::vector<std::string>{R"(second{"a":1})", "ShowBanner"}));
    // One save for "first" and one for "second"; the refused repeat adds none.
    EXPECT_EQ(Reports().saves, 2);
    EXPECT_TRUE(wx.AdsIsReady());
    EXPECT_EQ(wx.GetOnlineConfigParams("k"), "p:k");
    bool shown = false;
    wx.ShowVideo([&](const std::string&, bool ok) { shown = ok; });
    EXPECT_TRUE(shown);

    // With the cache not loaded the wrapper cannot tell whether a key was used, so the event is
    // dropped with a log line and its key is not recorded, leaving two.
    Reports().loaded = false;
    wx.OnNewEventOnlyOnce("third", "{}");
    EXPECT_TRUE(log_.Has("SDK未初始化完成"));
    EXPECT_EQ(Reports().keys.size(), 2u);
}

}  // namespace
}  // namespace sdk
