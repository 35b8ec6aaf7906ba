// Every operation of the application-information, platform-tools and account lists, called
// through its manager on each of the three ways: the default with SDK use off, the alternative
// SDK object in the mini-game mode, the native bridge otherwise. The rows come from the same
// lists the managers are generated from, so a new entry is tested without a new line here.
#include <gtest/gtest.h>

#include <functional>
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

template <class F>
struct Params;
template <class... A>
struct Params<void(A...)> {
    using Tuple = std::tuple<std::decay_t<A>...>;
    static constexpr int arity = sizeof...(A);
};

// What the alternative SDK and the native side answer: never a default, and not each other's.
template <class R>
R AltAnswer() {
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
    return ValueText(v);
}

class RecordingSdk : public ISDK {
public:
    std::vector<std::string> calls;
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

struct Op {
    std::string name, java;
    int arity = 0;
    bool native = false;  // has a native call
    bool logs = false;    // the bridge writes its line
    std::function<const std::string&()> javaClass;
    std::function<std::string()> call;
    std::string defaultText, altText, nativeText;
    eng::bridge::Value nativeValue;
};

template <class M, class R, class Sig, class F>
Op MakeOp(const char* name, const char* java, bool native, bool logs,
          std::function<const std::string&()> javaClass, F f) {
    Op op{name, java, Params<Sig>::arity, native, logs, std::move(javaClass), {}, {},
          {},   {},   NativeAnswer<R>()};
    op.call = [f] {
        typename Params<Sig>::Tuple args{};
        M* m = M::Instance();
        return std::apply(
            [&](auto&... a) -> std::string {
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
        op.defaultText = op.altText = op.nativeText = "(none)";
    } else {
        op.defaultText = Text(R());
        op.altText = Text(AltAnswer<R>());
        op.nativeText = native ? Text(eng::bridge::detail::fromValue<R>("", "", NativeAnswer<R>()))
                               : op.defaultText;
    }
    return op;
}

#define SDK_TEST_OP(M, Kind, R, Name, PARAMS, ARGS, Helper, Java, Log) \
    SDK_TEST_OP_##Kind(M, R, Name, PARAMS, Helper, Java, Log)
#define SDK_TEST_OP_N(M, R, Name, PARAMS, Helper, Java, Log)           \
    ops.push_back(MakeOp<M, R, void PARAMS>(                           \
        #Name, Java, true, ::sdk::BridgeLogIs##Log,                    \
        []() -> const std::string& { return AndroidClass::Helper(); }, \
        [](M& m, auto&... a) { return m.Name(a...); }));
#define SDK_TEST_OP_NC SDK_TEST_OP_N
#define SDK_TEST_OP_A(M, R, Name, PARAMS, Helper, Java, Log)                  \
    ops.push_back(MakeOp<M, R, void PARAMS>(#Name, "", false, false, nullptr, \
                                            [](M& m, auto&... a) { return m.Name(a...); }));
#define SDK_TEST_OP_AC SDK_TEST_OP_A

constexpr bool BridgeLogIsLOG = true;
constexpr bool BridgeLogIsQUIET = false;

std::vector<Op> AllOps() {
    std::vector<Op> ops;
#define SDK_TEST_APP_INFO(...) SDK_TEST_OP(AppInfoManager, __VA_ARGS__)
#define SDK_TEST_TOOL(...) SDK_TEST_OP(SDKToolManager, __VA_ARGS__)
#define SDK_TEST_USER(...) SDK_TEST_OP(AppUserManager, __VA_ARGS__)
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
    return ops;
}

class EveryOpTest : public test::SdkTest {};

TEST_F(EveryOpTest, EveryOperationAnswersThroughAllThreeWays) {
    StartSdk();
    auto alt = std::make_shared<RecordingSdk>();
    auto& bridge = eng::bridge::Bridge::of(player_);
    std::vector<std::string> nativeCalls;
    const std::vector<Op> ops = AllOps();
    ASSERT_GT(ops.size(), 130u);
    for (const Op& op : ops)
        if (op.native)
            bridge.add(
                op.javaClass(), op.java, op.arity,
                [&nativeCalls, java = op.java, answer = op.nativeValue](const eng::bridge::Args&) {
                    nativeCalls.push_back(java);
                    return answer;
                });

    struct Way {
        const char* name;
        bool ignoreSdk, miniGame, altSet;
        Route route;
    };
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
            alt->calls.clear();
            nativeCalls.clear();
            log_.Clear();
            std::string got = op.call();
            switch (way.route) {
                case Route::Default:
                    EXPECT_EQ(got, op.defaultText);
                    EXPECT_TRUE(alt->calls.empty());
                    EXPECT_TRUE(nativeCalls.empty());
                    break;
                case Route::Alternative:
                    EXPECT_EQ(got, op.altText);
                    EXPECT_TRUE(has(alt->calls, op.name));
                    EXPECT_TRUE(nativeCalls.empty());
                    break;
                case Route::Native:
                    EXPECT_EQ(got, op.nativeText);
                    EXPECT_TRUE(alt->calls.empty());
                    EXPECT_EQ(has(nativeCalls, op.java), op.native);
                    if (op.native) {
                        // These write the bridge line themselves, without the secret parts.
                        const bool ownLine = op.name == "LoginGetCurrentUserInfo" ||
                                             op.name == "ServerNoUiLoginAppStatic" ||
                                             op.name == "ServerLoginGetUserInfoStatic";
                        EXPECT_EQ(log_.Has("调用安卓" + op.java + ":"), op.logs || ownLine);
                    }
                    break;
            }
        }
    }
}

}  // namespace
}  // namespace sdk
