/*
 * Checks which of three routes a manager call takes: a default answer, the alternative SDK object
 * or the native bridge. The route follows from two static settings and from the object held by
 * QEVSDKManager, and it is decided again on each call, so the tests switch routes without
 * restarting the SDK. A FakeSdk records the calls that reach it and the log shows the native ones,
 * so a call on the wrong route is seen even when its answer looks right. StartSdk has to come
 * first, as it makes the manager instances available.
 */
#include <gtest/gtest.h>

#include "fake_sdk.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/dispatch.h"
#include "sdk/core/sdk_tool_manager.h"
#include "sdk_fixture.h"

namespace sdk {
namespace {

class DispatchTest : public test::SdkTest {};

TEST_F(DispatchTest, DefaultAlternativeOrNative) {
    StartSdk();
    auto* info = AppInfoManager::Instance();
    auto* tools = SDKToolManager::Instance();
    ASSERT_TRUE(info && tools);
    auto fake = std::make_shared<test::FakeSdk>();

    struct Row {
        const char* name;
        bool ignoreSdk, miniGame, altSet;
        Route route;
    };
    // Ignoring the SDK beats everything else. After that, the alternative needs both the mini-game
    // platform and an object; with either one missing the call goes native.
    const Row rows[] = {
        {"SDK off", true, false, false, Route::Default},
        {"SDK off, mini-game with an alternative", true, true, true, Route::Default},
        {"native", false, false, true, Route::Native},
        {"mini-game without an alternative", false, true, false, Route::Native},
        {"mini-game with an alternative", false, true, true, Route::Alternative},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        gf::AppSetting::IsIgnoreSDK = r.ignoreSdk;
        gf::AppSetting::EPlatformType =
            r.miniGame ? gf::EReleasePlatform::RPWebGL_DY : gf::EReleasePlatform::RPAndroid;
        // Passing null takes the object of the previous row away again; the fake itself lives on
        // in the local pointer.
        QEVSDKManager::Instance().SetOtherPlatformSdk(r.altSet ? fake : nullptr);
        fake->calls.clear();
        log_.Clear();
        EXPECT_EQ(CurrentRoute(), r.route);

        // Three kinds of result are covered: an optional text, a bool and no result at all.
        OptString name = info->GetPackageName();
        bool wifi = info->IsWifi();
        tools->ShowToast("hi");
        switch (r.route) {
            case Route::Default:
                EXPECT_EQ(name, std::nullopt);
                EXPECT_FALSE(wifi);
                EXPECT_TRUE(fake->calls.empty());
                EXPECT_FALSE(log_.Has("调用安卓"));
                break;
            case Route::Alternative:
                EXPECT_EQ(name, "com.fake.host");
                EXPECT_TRUE(wifi);
                EXPECT_EQ(fake->calls,
                          (std::vector<std::string>{"GetPackageName", "IsWifi", "ShowToast:hi"}));
                EXPECT_FALSE(log_.Has("调用安卓"));
                break;
            case Route::Native:
                EXPECT_TRUE(fake->calls.empty());
                // The text ends at the opening bracket because the value the device returns is not
                // what is tested here.
                EXPECT_TRUE(log_.Has("调用安卓getPackageName::  返回值为：["));
                EXPECT_TRUE(log_.Has("调用安卓isWifi::  返回值为：["));
                EXPECT_TRUE(log_.Has("调用安卓showToast: msg[hi]"));
                break;
        }
    }
}

TEST_F(DispatchTest, UntouchedAlternativeAnswersDefaults) {
    // ISDK can be created as it is, so an alternative overrides just the operations it supports
    // and inherits neutral answers for the rest. The string lookup returns the caller's own
    // fallback.
    ISDK plain;
    EXPECT_EQ(plain.GetPackageName(), std::nullopt);
    EXPECT_FALSE(plain.IsWifi());
    EXPECT_EQ(plain.GetStartNum(), 0);
    EXPECT_EQ(plain.GetEffectsVolume(), 0.f);
    EXPECT_EQ(plain.GetServerTimeStatic(), 0);
    EXPECT_EQ(plain.WebGlGetStringSync("k", "fallback"), "fallback");
}

TEST_F(DispatchTest, AlternativeOnlyOperationsGiveDefaultsOnTheNativePath) {
    StartSdk();
    auto* info = AppInfoManager::Instance();
    auto fake = std::make_shared<test::FakeSdk>();
    QEVSDKManager::Instance().SetOtherPlatformSdk(fake);
    // The object is set but the platform is not yet the mini-game one, so the call skips it. The
    // operation has no Java method either, which leaves nullopt, logged as empty brackets.
    EXPECT_EQ(info->GetIDFA(), std::nullopt);
    EXPECT_TRUE(log_.Has("调用代理层getIDFA: 结果为:[]"));
    EXPECT_TRUE(fake->calls.empty());
    gf::AppSetting::EPlatformType = gf::EReleasePlatform::RPWebGL_DY;
    EXPECT_EQ(info->GetIDFA(), "idfa-1");
    EXPECT_TRUE(log_.Has("调用代理层getIDFA: 结果为:[idfa-1]"));
}

TEST_F(DispatchTest, CleanAllFileCacheReachesTheAlternativeWhateverTheSwitch) {
    StartSdk();
    auto fake = std::make_shared<test::FakeSdk>();
    QEVSDKManager::Instance().SetOtherPlatformSdk(fake);
    EXPECT_TRUE(log_.Has("设置其他渠道SDK：FakeSdk"));
    // This switch normally stops calls before they reach the object; the cache clearing is the
    // exception.
    gf::AppSetting::IsIgnoreSDK = true;
    SDKToolManager::Instance()->CleanAllFileCache();
    EXPECT_EQ(fake->calls, std::vector<std::string>{"CleanAllFileCache"});
    EXPECT_TRUE(log_.Has("CleanAllFileCache清除缓存"));
}

TEST_F(DispatchTest, ServerTimeByZone) {
    StartSdk();
    auto fake = std::make_shared<test::FakeSdk>();
    QEVSDKManager::Instance().SetOtherPlatformSdk(fake);
    gf::AppSetting::EPlatformType = gf::EReleasePlatform::RPWebGL_DY;
    auto* tools = SDKToolManager::Instance();
    // 28800000 is taken off the reported time, so 28800001 gives 1. A time of 0 stays 0 and does
    // not turn negative.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {0, 0}, {28800001, 1}, {28800000 + 1700000000000, 1700000000000}};
    for (auto [native, expected] : cases) {
        fake->serverTime = native;
        EXPECT_EQ(tools->GetServerTimeByServerTimeZone(), expected) << native;
    }
    gf::AppSetting::IsIgnoreSDK = true;
    // The fake still holds the large time of the last case, so 0 shows that it was not asked.
    EXPECT_EQ(tools->GetServerTimeByServerTimeZone(), 0);
    EXPECT_FALSE(tools->IsGameHomeThisEngine());
}

}  // namespace
}  // namespace sdk
