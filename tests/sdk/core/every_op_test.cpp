// Every operation of the application-information, platform-tools, account and purchase lists,
// called through its manager on each of the three ways: the default with SDK use off, the
// alternative SDK object in the mini-game mode, the native bridge otherwise. The calls are made
// from the lists the managers are generated from; what each must do (its Java method, whether
// it has a native call at all, whether the bridge line is written) comes from a table of its own
// below, so a wrong or missing entry in the lists fails here.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>
#include <type_traits>

#include "engine/bridge/bridge.h"
#include "sdk/core/android_class.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/core/dispatch.h"
#include "sdk/core/iap_manager.h"
#include "sdk/core/sdk_tool_manager.h"
#include "sdk_fixture.h"

namespace sdk {
namespace {

// Takes a parameter list apart. The operation lists give parameters in parentheses, so writing
// void in front of (int a, bool b) forms the function type void(int, bool), which the
// specialisation below matches. The general template has no body, so any other type fails to
// compile.
template <class F>
struct Params;
// Decaying drops const and references: a const std::string& parameter becomes a std::string the
// tuple owns, so arguments can be created without the caller supplying objects to refer to.
template <class... A>
struct Params<void(A...)> {
    using Tuple = std::tuple<std::decay_t<A>...>;
    // The number of parameters, used when the fake Java method is registered on the bridge.
    static constexpr int arity = sizeof...(A);
};

// What the alternative SDK and the native side answer: never a default, and not each other's.
template <class R>
R AltAnswer() {
    // For void no branch applies and the function simply ends, which is valid there. A new result
    // type in the lists needs a branch of its own here and in NativeAnswer.
    if constexpr (std::is_same_v<R, bool>)
        return true;
    else if constexpr (std::is_same_v<R, int>)
        return 7;
    else if constexpr (std::is_same_v<R, std::int64_t>)
        return 7000000000;
    else if constexpr (std::is_same_v<R, float>)
        return 7.5f;
    else if constexpr (std::is_same_v<R, OptString>)
        return OptString("alt");
}

template <class R>
eng::bridge::Value NativeAnswer() {
    // Bool has a single non-default value, so true is shared with the alternative, and the
    // recorded calls tell those two routes apart. The 64-bit answers lie beyond the 32-bit range,
    // so a cut to int would show up.
    if constexpr (std::is_same_v<R, bool>)
        return true;
    else if constexpr (std::is_same_v<R, int>)
        return 9;
    else if constexpr (std::is_same_v<R, std::int64_t>)
        return std::int64_t{9000000000};
    else if constexpr (std::is_same_v<R, float>)
        return 9.5f;
    else if constexpr (std::is_same_v<R, OptString>)
        return std::string("native");
    else
        return {};
}

template <class R>
std::string Text(const R& v) {
    // Results of different types become text, so they can be stored and compared in one form.
    // Expected and actual values both go through here and therefore follow the same formatting.
    return ValueText(v);
}

// An alternative SDK that answers each listed operation with AltAnswer and notes its name. Because
// the methods are marked override, a list entry whose signature differs from the ISDK virtual does
// not compile.
class RecordingSdk : public ISDK {
public:
    std::vector<std::string> calls;
// Turns one list entry into one overriding method. ARGS is the parenthesised list of parameter
// names, and binding it to an unused tuple marks the parameters as used. The trailing dots swallow
// the bridge columns, which mean nothing to an SDK object.
#define SDK_TEST_RECORD(Kind, R, Name, PARAMS, ARGS, ...) \
    R Name PARAMS override {                              \
        (void)std::forward_as_tuple ARGS;                 \
        calls.push_back(#Name);                           \
        return AltAnswer<R>();                            \
    }
    SDK_APP_INFO_OPS(SDK_TEST_RECORD)
    SDK_TOOL_OPS(SDK_TEST_RECORD)
    SDK_USER_CORE_OPS(SDK_TEST_RECORD)
    SDK_USER_MORE_OPS(SDK_TEST_RECORD)
    SDK_IAP_OPS(SDK_TEST_RECORD)
#undef SDK_TEST_RECORD
};

// The operations as the bridges define them: name, the Java method of the native call (empty:
// the operation exists only on the alternative SDK), and whether a "调用安卓" line is written.
struct Expected {
    const char* name;
    const char* java;
    bool logs;
};
// A new operation in the lists needs a row here as well: both directions are checked, and so is
// the total. Overloads take one row each to keep the total right, and since lookup is by name
// their rows must agree in the Java method and the log flag.
const Expected kExpected[] = {
    // application and device
    {"GetPackageName", "getPackageName", true},
    {"GetVersionName", "getVersionName", true},
    {"GetInstallVersion", "getInstallVersion", true},
    {"IsInstallVersion", "isInstallVersion", true},
    {"GetAppChannel", "getAppChannel", true},
    {"GetAppChannelId", "getAppChannelId", true},
    {"SetAppChannelId", "setAppChannelId", true},
    {"IsFirstStartVer", "isFirstStartVer", true},
    {"GetStartNum", "getStartNum", true},
    {"GetFirstInstallTime", "getFirstInstallTime", true},
    {"GetScreenWidth", "getScreenWidth", true},
    {"GetScreenHeight", "getScreenHeight", true},
    {"GetSystemLanguage", "getSystemLanguage", true},
    {"GetDeviceId", "getDeviceId", true},
    {"GetUUID", "getUUID", true},
    {"IsWifi", "isWifi", true},
    {"IsRootSystem", "isRootSystem", true},
    {"GetOsCountryCode", "getOsCountryCode", true},
    {"GetPublishCountryCode", "getPublishCountryCode", true},
    {"GetPhoneInfo", "getPhoneInfo", true},
    {"GetLocalMacAddress", "getLocalMacAddress", true},
    {"GetIDFA", "", false},
    {"GetAndroidId", "getAndroidId", true},
    {"GetIMEI", "getIMEI", true},
    {"GetIMSI", "getIMSI", true},
    {"GetAppBuildTime", "getAppBuildTime", true},
    {"ShowPreferences", "showPreferences", true},
    {"GetSDAvailableSizeStatic", "getSDAvailableSizeStatic", true},
    {"GetDesignModeStatic", "getDesignModeStatic", true},
    {"ShowMoreGameStatic", "showMoreGameStatic", true},
    {"GetOnlineConfigParams", "getOnlineConfigParams", true},
    {"GetOnlineConfigParamsByAppVer", "getOnlineConfigParamsByAppVer", true},
    {"SetGameId", "setGameId", true},
    {"GetATTrackStateStatic", "", false},
    {"ShowAllowedUserATTrackStatic", "", false},
    {"GetDeviceLocalStatic", "getDeviceLocalStatic", true},
    {"JumpToAppSetting", "jumpToAppSetting", true},
    {"GetOnlineOsCountryCode", "getOnlineOsCountryCode", true},
    {"GetLocaleLanguageCode", "getLocaleLanguageCode", true},
    {"GetAppLastLaunchTimeStatic", "getAppLastLaunchTimeStatic", true},
    {"GetUmengAppKey", "getUmengAppKey", true},
    {"GetAllOnlineConfigParamsStatic", "getAllOnlineConfigParamsStatic", true},
    {"OpenPrivacyRecallActStatic", "openPrivacyRecallActStatic", true},
    {"JumpToPermissionSettingStatic", "jumpToPermissionSettingStatic", true},
    {"ShowPrivacyRecallStatic", "showPrivacyRecallStatic", true},
    {"GetLocaleCountryCode", "getLocaleCountryCode", true},
    {"GetChannelInfoStatic", "getChannelInfoStatic", true},
    // platform tools
    {"VibrateStatic", "vibrateStatic", true},
    {"ShowToast", "showToast", true},
    {"ShowExitDialog", "showExitDialog", true},
    {"OpenUrl", "openUrl", true},
    {"CopyMsgToClipboard", "copyMsgToClipboard", true},
    {"GetClipboardMsg", "getClipboardMsg", true},
    {"Copy2SystemDCIM", "copy2SystemDCIM", true},
    {"GotoAppStore", "gotoAppStore", true},
    {"GetNetworkTypeStatic", "getNetworkTypeStatic", true},
    {"IsShowPolicy", "isShowPolicy", true},
    {"GotoTermsServiceStatic", "gotoTermsServiceStatic", true},
    {"GotoPrivacyPolicyStatic", "gotoPrivacyPolicyStatic", true},
    {"OpenApp", "openApp", true},
    {"IsAppInstalled", "isAppInstalled", true},
    {"IsShowRealNameRegistration", "isShowRealNameRegistration", true},
    {"IsShowContactInformation", "isShowContactInformation", true},
    {"GetDurationTimeStatic", "getDurationTimeStatic", false},
    {"OnlineResStatic", "onlineResStatic", true},
    {"U3DGameStart", "u3DGameStart", true},
    {"PreloadEffect", "preloadEffect", true},
    {"PlayEffect", "playEffect", false},  // two overloads of one Java method
    {"PlayEffect", "playEffect", false},
    {"PauseEffect", "pauseEffect", true},
    {"ResumeEffect", "resumeEffect", true},
    {"StopEffect", "stopEffect", false},
    {"GetEffectsVolume", "getEffectsVolume", true},
    {"SetEffectsVolume", "setEffectsVolume", true},
    {"UnloadEffect", "unloadEffect", true},
    {"PauseAllEffects", "pauseAllEffects", true},
    {"ResumeAllEffects", "resumeAllEffects", true},
    {"StopAllEffects", "stopAllEffects", true},
    {"SetAudioFocus", "setAudioFocus", true},
    {"End", "end", true},
    {"GetDaysByFirstLaunch", "getDaysByFirstLaunch", true},
    {"IsDebugVersion", "isDebugVersion", true},
    {"GetGameBanHaoType", "getGameBanHaoType", true},
    {"ShowGameBanHao", "showGameBanHao", true},
    {"CreateQRcodeSyncStatic", "createQRcodeSyncStatic", true},
    {"CreateQRcodeAsyncStatic", "createQRcodeAsyncStatic", true},
    {"CheckSensitiveWord", "checkSensitiveWord", true},
    {"ShowUnionGameStatic", "showUnionGameStatic", true},
    {"GoUnionGameHomeStatic", "goUnionGameHomeStatic", true},
    {"GetGameHomePageEngineStatic", "getGameHomePageEngineStatic", true},
    {"IsAllowedUserNotificationStatic", "", false},
    {"ShowAllowedUserNotificationStatic", "", false},
    {"CancelUserNotificationInfoStatic", "", false},
    {"CreateUserNotificationInfoStatic", "", false},
    {"CreateBadgeNumberNotificationInfoStatic", "", false},
    {"GetPreviousVersion", "getPreviousVersion", true},
    {"GetNetworkingStateStatic", "getNetworkingStateStatic", true},
    {"GetShiLingTiShiStatic", "getShiLingTiShiStatic", true},
    {"SetAppDebugStatic", "setAppDebugStatic", true},
    {"GetAppDebugStatic", "getAppDebugStatic", true},
    {"CanShowOppoGameCenterStatic", "canShowOppoGameCenterStatic", true},
    {"OpenOppoGameCenterStatic", "openOppoGameCenterStatic", true},
    {"GetKeyboardHeightStatic", "getKeyboardHeightStatic", true},
    {"GetPhotoCameraAuthorizationStateStatic", "getPhotoCameraAuthorizationStateStatic", true},
    {"ShowPhotoCameraAuthorizationStatic", "showPhotoCameraAuthorizationStatic", true},
    {"GetServerTimeByServerTimeZoneStatic", "getServerTimeByServerTimeZoneStatic", false},
    {"GetAppInfoPageVersion", "getAppInfoPageVersion", true},
    {"DownloadGoogleAsset", "downloadGoogleAsset", true},
    {"GetGoogleAssetPath", "getGoogleAssetPath", true},
    {"GameShowDelayNotify", "gameShowDelayNotify", true},
    {"GameClearLocalNotify", "gameClearLocalNotify", true},
    {"GameGetNotificationOpenState", "gameGetNotificationOpenState", true},
    {"GetGlobeIntent", "getGlobeIntent", true},
    {"IsAutoTestStatic", "IsAutoTestStatic", true},
    {"SetUserProperty", "setUserProperty", true},
    {"CheckSensitiveWordByUrlStatic", "checkSensitiveWordByUrlStatic", true},
    {"RedeemGetAllInfoStatic", "redeemGetAllInfoStatic", true},
    {"RedeemGetCodeStatic", "redeemGetCodeStatic", true},
    {"RedeemVerifyCodeStatic", "redeemVerifyCodeStatic", true},
    {"RedeemOffCodeStatic", "redeemOffCodeStatic", true},
    {"GetGameCDNDomainStatic", "getGameCDNDomainStatic", true},
    {"GetGameBizDomainStatic", "getGameBizDomainStatic", true},
    {"GetGameBizIpStatic", "getGameBizIpStatic", true},
    {"CheckCanOpenAppStatic", "checkCanOpenAppStatic", true},
    {"OpenJumpAppActionStatic", "openJumpAppActionStatic", true},
    {"CheckTestModeStatic", "checkTestModeStatic", true},
    {"GetOpenAppUserInfoStatic", "", false},
    {"IsSupportLogStatic", "isSupportLogStatic", true},
    {"SetForbiddenBackPressStatic", "setForbiddenBackPressStatic", true},
    {"FileSelectorStatic", "fileSelectorStatic", true},
    {"GetServerTimeStatic", "getServerTimeStatic", true},
    {"IsCurrentVersionOnlineParam", "isCurrentVersionOnlineParam", true},
    {"StartSettingStatic", "startSettingStatic", true},
    {"IsShowMoreSettingStatic", "isShowMoreSettingStatic", true},
    {"SetGlobeIntent", "setGlobeIntent", true},
    {"CheckThirdSensitiveInfoStatic", "checkThirdSensitiveInfoStatic", true},
    {"GetGoogleAssetTotalSize", "getGoogleAssetTotalSize", true},
    {"GetGoogleAssetDownloadSize", "getGoogleAssetDownloadSize", true},
    // accounts, sharing, rating
    {"IsShowShare", "isShowShare", true},
    {"ShowLogin", "showLogin", true},
    {"LoginComStatic", "loginComStatic", true},
    {"IsShowFeedback", "isShowFeedback", true},
    {"ShowFeedback", "showFeedback", true},
    {"IsRequestLocationInEeaOrUnknownStatic", "isRequestLocationInEeaOrUnknownStatic", true},
    {"ShowGDPRDialogStatic", "showGDPRDialogStatic", true},
    {"IsShowEvaluate", "isShowEvaluate", true},
    {"GetShareMode", "getShareMode", true},
    {"ShareImage", "shareImage", true},
    {"ShareText", "shareText", true},
    {"GetShareUrl", "getShareUrl", true},
    {"ShareApp", "shareApp", true},
    {"ShowUpdateDalogStatic", "showUpdateDalogStatic", true},
    {"GetEvaluateMode", "getEvaluateMode", true},
    {"ShowEvaluate", "showEvaluate", true},
    {"CheckNeedCertification", "checkNeedCertification", true},
    {"ShowCertification", "showCertification", true},
    {"LoginServerStateStatic", "loginServerStateStatic", true},
    {"LoginAppServerStatic", "loginAppServerStatic", true},
    {"LoginUploadUserDataStatic", "loginUploadUserDataStatic", true},
    {"LoginGetUserDataStatic", "loginGetUserDataStatic", true},
    {"LoginGetCurrentUserInfo", "loginGetCurrentUserInfo", true},
    {"LoginDismissDialog", "loginDismissDialog", true},
    {"GetUnderAgeLimitLevelStatic", "getUnderAgeLimitLevelStatic", true},
    {"ShowEligibleAgeAlertStatic", "showEligibleAgeAlertStatic", true},
    {"GetOrganicInstallStatic", "getOrganicInstallStatic", true},
    {"GameServiceUnlockAchievements", "gameServiceUnlockAchievements", true},
    {"GameServiceShowAchievements", "gameServiceShowAchievements", true},
    {"GameServiceIsShowAchievements", "gameServiceIsShowAchievements", true},
    {"GameShareDynamicLinks", "gameShareDynamicLinks", true},
    {"GameGetCurDynamicLinks", "gameGetCurDynamicLinks", true},
    {"IsShowForeignPolicy", "isShowForeignPolicy", true},
    {"GotoPrivacyPolicyForeignStatic", "gotoPrivacyPolicyForeignStatic", true},
    {"GotoTermsServiceForeignStatic", "gotoTermsServiceForeignStatic", true},
    {"DoAccountLoginOffStatic", "doAccountLoginOffStatic", true},
    {"DoAccountLoginOffSuccessStatic", "doAccountLoginOffSuccessStatic", true},
    {"ServerLoginShowUserCenterStatic", "serverLoginShowUserCenterStatic", true},
    {"ServerLoginAppStatic", "serverLoginAppStatic", true},
    {"ServerLoginAppOtherTypeStatic", "serverLoginAppOtherTypeStatic", true},
    {"ServerLoginSupportItemInfoStatic", "serverLoginSupportItemInfoStatic", true},
    {"ServerNoUiLoginAppStatic", "serverNoUiLoginAppStatic", true},
    {"ServerLoginGetUnionCodeStatic", "serverLoginGetUnionCodeStatic", true},
    {"ServerLoginExitStatic", "serverLoginExitStatic", true},
    {"ServerLoginStateStatic", "serverLoginStateStatic", true},
    {"ServerLoginGetUserInfoStatic", "serverLoginGetUserInfoStatic", true},
    {"SetFirebaseUserPropertyStatic", "", false},
    {"SetUserPropertyStatic", "setUserPropertyStatic", true},
    // purchases
    {"HasUnFinishOrderStatic", "hasUnFinishOrderStatic", true},
    {"NewOrderInfoByGameStatic", "newOrderInfoByGameStatic", true},
    {"BuySuccessCallBackFormUserStatic", "buySuccessCallBackFormUserStatic", true},
    {"GetFailedOrdersByPlatStatic", "getFailedOrdersByPlatStatic", false},
    {"GetFixOrdersByPlatStatic", "getFixOrdersByPlatStatic", false},
    {"FixOrderResultByPlatStatic", "fixOrderResultByPlatStatic", true},
    {"GetZhifuCheckIntervalStatic", "getZhifuCheckIntervalStatic", true},
    {"GetMarketTypeStatic", "getMarketTypeStatic", true},
    {"LoadProductInfoStatic", "loadProductInfoStatic", true},
    {"GetProductInfoStatic", "getProductInfoStatic", true},
};

// Returns the first row with this name, or null for an unknown one, which AllOps reports as a
// failure.
const Expected* ExpectedOf(const std::string& name) {
    for (const Expected& e : kExpected)
        if (name == e.name) return &e;
    return nullptr;
}

// One operation with its types erased, so that managers, signatures and results of every kind fit
// in one vector and a single loop can call them. It carries both the way to make the call and the
// text expected from each route.
struct Op {
    std::string name, java;
    int arity = 0;
    bool native = false;  // has a native call
    bool logs = false;    // the bridge writes its line
    // A function and not a string, so the class name is looked up when the fake is registered. It
    // is empty for operations the lists give no native call.
    std::function<const std::string&()> javaClass;
    std::function<std::string()> call;
    // Expected results for the default, alternative and native routes, in that order; an operation
    // without a result has "(none)" in each.
    std::string defaultText, altText, nativeAnswerText;
    // What the fake Java method hands back, before the bridge converts it to the result type.
    eng::bridge::Value nativeValue;
};

// M is the manager, R the result type and Sig the function type built from the parameter list. F
// is the call on the manager; it is a template parameter because it is a generic lambda, which has
// no nameable type.
template <class M, class R, class Sig, class F>
Op MakeOp(const char* name, const char* java, bool native, bool logs,
          std::function<const std::string&()> javaClass, F f) {
    // The values follow the order of Op's fields, so a field added or moved there must be matched
    // here. The empty ones are filled in below.
    Op op{name, java, Params<Sig>::arity, native, logs, std::move(javaClass), {}, {},
          {},   {},   NativeAnswer<R>()};
    // The call is captured by value because the Op outlives this function.
    op.call = [f] {
        // The braces value-initialise the arguments, giving 0, false and empty strings. A new
        // tuple is made for each call, so nothing an operation writes into its arguments reaches
        // the next one.
        typename Params<Sig>::Tuple args{};
        // The instance is fetched at the time of the call, not when the list is built, and is used
        // straight away; StartSdk must have run by then.
        M* m = M::Instance();
        // Spreads the tuple into separate arguments. They are passed as lvalues, so parameters
        // taken by non-const reference can bind to them too.
        return std::apply(
            [&](auto&... a) -> std::string {
                // A void result cannot be handed to Text, so such a call returns a fixed marker,
                // the same one that is stored as its expected text.
                if constexpr (std::is_void_v<R>) {
                    f(*m, a...);
                    return "(none)";
                } else {
                    return Text(f(*m, a...));
                }
            },
            args);
    };
    if constexpr (std::is_void_v<R>) {
        op.defaultText = op.altText = op.nativeAnswerText = "(none)";
    } else {
        // R() is the neutral value of the type: 0, false or nullopt.
        op.defaultText = Text(R());
        op.altText = Text(AltAnswer<R>());
        // The raw answer goes through the bridge's own conversion first, so the expected text
        // matches what a manager gets back and not the value as it was registered.
        op.nativeAnswerText = Text(eng::bridge::detail::fromValue<R>("", "", NativeAnswer<R>()));
    }
    return op;
}

// Picks an expansion by pasting the entry's Kind onto the name: kind N leads to SDK_TEST_OP_N.
// ARGS is dropped, since the lambdas pass on their own argument pack.
#define SDK_TEST_OP(M, Kind, R, Name, PARAMS, ARGS, Helper, Java, Log) \
    SDK_TEST_OP_##Kind(M, R, Name, PARAMS, Helper, Java, Log)
// For operations with a native call. The lambda receives typed arguments, so overload resolution
// picks the right method where one name has several, as with PlayEffect. The Log word of the entry
// is pasted into the name of one of the two constants further down.
#define SDK_TEST_OP_N(M, R, Name, PARAMS, Helper, Java, Log)           \
    ops.push_back(MakeOp<M, R, void PARAMS>(                           \
        #Name, Java, true, ::sdk::BridgeLogIs##Log,                    \
        []() -> const std::string& { return AndroidClass::Helper(); }, \
        [](M& m, auto&... a) { return m.Name(a...); }));
// The difference between N and NC has no effect on this test: both have a native call. The same
// goes for A and AC.
#define SDK_TEST_OP_NC SDK_TEST_OP_N
// For operations that exist on the alternative alone: no Java name, no log line and, through
// nullptr, an empty class function. The bridge columns of the entry are ignored.
#define SDK_TEST_OP_A(M, R, Name, PARAMS, Helper, Java, Log)                  \
    ops.push_back(MakeOp<M, R, void PARAMS>(#Name, "", false, false, nullptr, \
                                            [](M& m, auto&... a) { return m.Name(a...); }));
#define SDK_TEST_OP_AC SDK_TEST_OP_A

// The use of these two names is hard to search for, because the macro builds them from the words
// LOG and QUIET. They have to be declared before AllOps, where the macro is expanded.
constexpr bool BridgeLogIsLOG = true;
constexpr bool BridgeLogIsQUIET = false;

// Builds one Op per list entry, then checks each against kExpected and takes the table's values
// over. Problems are reported without stopping, so one run names every wrong, unknown or missing
// operation.
std::vector<Op> AllOps() {
    std::vector<Op> ops;
// The lists pass their columns to a macro but do not say which manager they belong to, so each
// wrapper adds the manager class in front.
#define SDK_TEST_APP_INFO(...) SDK_TEST_OP(AppInfoManager, __VA_ARGS__)
#define SDK_TEST_TOOL(...) SDK_TEST_OP(SDKToolManager, __VA_ARGS__)
#define SDK_TEST_USER(...) SDK_TEST_OP(AppUserManager, __VA_ARGS__)
    // Each list expands into a row of push_back statements on the local variable, which must
    // therefore be called ops.
    SDK_APP_INFO_OPS(SDK_TEST_APP_INFO)
    SDK_TOOL_OPS(SDK_TEST_TOOL)
    SDK_USER_CORE_OPS(SDK_TEST_USER)
    SDK_USER_MORE_OPS(SDK_TEST_USER)
#define SDK_TEST_IAP(...) SDK_TEST_OP(IapManager, __VA_ARGS__)
    SDK_IAP_OPS(SDK_TEST_IAP)
#undef SDK_TEST_IAP
#undef SDK_TEST_APP_INFO
#undef SDK_TEST_TOOL
#undef SDK_TEST_USER
    // What the lists say gives way to the table.
    std::set<std::string> seen;
    for (Op& op : ops) {
        seen.insert(op.name);
        const Expected* e = ExpectedOf(op.name);
        if (!e) {
            ADD_FAILURE() << op.name << ": not an operation of the bridges";
            // An unknown operation keeps what the lists say about it, as there is no row to take
            // values from.
            continue;
        }
        EXPECT_EQ(op.java, e->java) << op.name;
        // After a mismatch has been reported the table's method is used, so the fake is registered
        // under the expected name and a manager calling another one fails in the route check as
        // well.
        op.java = e->java;
        // An empty Java name is the table's way of saying that there is no native call.
        op.native = !op.java.empty();
        op.logs = e->logs;
    }
    // The opposite direction: a row without an operation. Names are kept in a set, so a single
    // PlayEffect would satisfy both of its rows; the size check in the test catches that case.
    for (const Expected& e : kExpected)
        EXPECT_TRUE(seen.contains(e.name)) << e.name << " is missing";
    return ops;
}

class EveryOpTest : public test::SdkTest {};

TEST_F(EveryOpTest, EveryOperationAnswersThroughAllThreeWays) {
    StartSdk();
    auto alt = std::make_shared<RecordingSdk>();
    auto& bridge = eng::bridge::Bridge::of(player_);
    // The fake Java methods append here through a reference, so emptying the vector between
    // operations leaves them working.
    std::vector<std::string> nativeCalls;
    const std::vector<Op> ops = AllOps();
    // Stops the test at once if the counts differ, which also finds a lost or doubled overload
    // that the checks by name let through.
    ASSERT_EQ(ops.size(), std::size(kExpected));
    // Registers a fake for each Java method the table expects. If the lists gave no class for one,
    // GameActHelper takes its place, because calling an empty std::function would throw and hide
    // the mismatch already reported.
    for (const Op& op : ops)
        if (op.native)
            bridge.add(
                op.javaClass ? op.javaClass() : AndroidClass::GameActHelper(), op.java, op.arity,
                [&nativeCalls, java = op.java, answer = op.nativeValue](const eng::bridge::Args&) {
                    // The name and the answer were copied into the handler, so it needs nothing
                    // from the Op when it is called.
                    nativeCalls.push_back(java);
                    return answer;
                });

    struct Way {
        const char* name;
        bool ignoreSdk, miniGame, altSet;
        Route route;
    };
    // The first row sets all three flags, proving that ignoring the SDK wins even where the
    // alternative could answer. The last two reach the native route for different reasons: the
    // platform is not the mini-game one, or no object is set.
    const Way ways[] = {
        {"SDK off, even in the mini-game mode with an object", true, true, true, Route::Default},
        {"mini-game mode with an object", false, true, true, Route::Alternative},
        {"native mode with an object", false, false, true, Route::Native},
        {"mini-game mode without an object", false, true, false, Route::Native},
    };
    auto has = [](const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    };
    for (const Way& way : ways) {
        gf::AppSetting::IsIgnoreSDK = way.ignoreSdk;
        gf::AppSetting::EPlatformType =
            way.miniGame ? gf::EReleasePlatform::RPWebGL_DY : gf::EReleasePlatform::RPAndroid;
        QEVSDKManager::Instance().SetOtherPlatformSdk(way.altSet ? alt : nullptr);
        for (const Op& op : ops) {
            SCOPED_TRACE(std::string(way.name) + ": " + op.name);
            // All three records are emptied before each call, so whatever is found afterwards was
            // caused by this operation alone.
            alt->calls.clear();
            nativeCalls.clear();
            log_.Clear();
            std::string got = op.call();
            switch (way.route) {
                case Route::Default:
                    EXPECT_EQ(got, op.defaultText);
                    EXPECT_TRUE(alt->calls.empty());
                    // Looking at the calls matters as much as the result: an operation that asked
                    // the native side and then threw its answer away would still return the
                    // default.
                    EXPECT_TRUE(nativeCalls.empty());
                    break;
                case Route::Alternative:
                    EXPECT_EQ(got, op.altText);
                    // Tests that the name is among the calls and not that it is the sole one, so a
                    // manager method may consult other operations on its way.
                    EXPECT_TRUE(has(alt->calls, op.name));
                    EXPECT_TRUE(nativeCalls.empty());
                    break;
                case Route::Native:
                    // An operation that exists on the alternative alone has nobody to ask here and
                    // must fall back to its default.
                    EXPECT_EQ(got, op.native ? op.nativeAnswerText : op.defaultText);
                    EXPECT_TRUE(alt->calls.empty());
                    // For an operation without a native call the Java name is empty and is never
                    // recorded, so both sides are false.
                    EXPECT_EQ(has(nativeCalls, op.java), op.native);
                    // Three of them write the line themselves, without the secret parts.
                    if (op.native) {
                        // The colon ends the name, so a line for getOnlineConfigParamsByAppVer
                        // does not pass for one of getOnlineConfigParams. Comparing with the flag
                        // also fails an operation that writes the line when the table says it does
                        // not.
                        EXPECT_EQ(log_.Has("调用安卓" + op.java + ":"), op.logs);
                    }
                    break;
            }
        }
    }
}

}  // namespace
}  // namespace sdk
