// The GM gate against the simulated device: debug packages open at once, release packages
// wait for the intranet answer, and "gm_tool_param" has the last word.
#include <gtest/gtest.h>

#include <optional>

#include "../core/sdk_fixture.h"
#include "framework/data/clog.h"
#include "framework/kernel/global/global_data.h"
#include "platform/device/device.h"
#include "sdk/core/sdk_tool_manager.h"
#include "sdk/services/report/register.h"

namespace sdk {
namespace {

// Runs the awaitable IsCanShowGM as a routine on the tool manager, steps frames until it delivers,
// and compares the result with the toasts, intranet requests and reports in the device journal.
// Device answers take frames to arrive, so a test cannot read the result directly after asking.
// The journal and the profile patches persist through a test, which is why the cases count only
// new entries and patch every value they depend on.
class GmGateTest : public test::SdkTest {
protected:
    GmGateTest() : device_(plat::Device::install(player_)) {
        RegisterReportComponents(player_.components());
    }
    // Both settings are static and outlive the fixture. The release test turns IsVersionPackage
    // on, which would otherwise carry over into later tests.
    ~GmGateTest() override {
        gf::AppSetting::IsVersionPackage = false;
        gf::CLog::SetIsShowLog(true);
    }
    // Turns the awaited bool into something a test can poll: out stays empty until IsCanShowGM has
    // completed.
    static eng::Routine Ask(SDKToolManager* tools, std::optional<bool>* out) {
        *out = co_await tools->IsCanShowGM();
    }
    // Asks the gate; the answer once it came, in the frame the intranet check ended.
    std::optional<bool> Gate(int frames = 30) {
        auto* tools = SDKToolManager::Instance();
        std::optional<bool> out;
        tools->startRoutine(Ask(tools, &out));
        // Stops at the first answer. If none comes within the frame limit, the empty optional is
        // returned, which equals neither true nor false and so fails the caller's comparison.
        for (int i = 0; i < frames && !out; ++i) {
            Frames(1);
            if (tools->IsIntranetCheckOver) {
                EXPECT_TRUE(out) << "done in the frame of the answer";
            }
        }
        return out;
    }
    std::vector<std::string> Calls(const std::string& method) {
        std::vector<std::string> out;
        for (auto& c : device_.journal())
            if (c.method == method) out.push_back(c.args.empty() ? "" : c.args[0]);
        return out;
    }
    plat::Device& device_;
};

TEST_F(GmGateTest, DebugPackageOpensWithoutAsking) {
    // The parameter is "0" on purpose: it would close the gate of a release package, but a debug
    // package opens without regard to it.
    device_.patchProfile(
        {{"values", {{"isDebugVersion", true}}}, {"onlineParams", {{"gm_tool_param", "0"}}}});
    StartSdk();
    EXPECT_EQ(Gate(), std::optional<bool>(true));
    EXPECT_TRUE(Calls("checkTestModeStatic").empty());
}

TEST_F(GmGateTest, ReleasePackageAsksTheIntranetAndTheOnlineParameterDecides) {
    // The code is JSON because the number 1 and the string "1" must both pass. An empty parameter
    // keeps the intranet's answer, "1" opens even after code 0, and "0" closes even after code 1.
    // "abc" is taken as 0, so {1, "abc"} ends closed.
    struct Case {
        nlohmann::json code;
        const char* param;
        bool result;
        bool paramToast;
    } cases[] = {
        {1, "", true, false},  {"1", "", true, false},  {1, "0", false, false},
        {0, "1", true, true},  {"0", "1", true, true},  {1, "abc", false, false},
        {0, "", false, false}, {"x", "", false, false}, {nullptr, "", false, false},
    };
    device_.patchProfile({{"values", {{"isDebugVersion", false}}}});
    gf::AppSetting::IsVersionPackage = true;  // a release package
    StartSdk();
    for (const auto& c : cases) {
        device_.patchProfile({{"tools", {{"testModeCode", c.code}}},
                              {"onlineParams", {{"gm_tool_param", c.param}}}});
        log_.Clear();
        const auto before = Calls("showToast").size();
        EXPECT_EQ(Gate(), std::optional<bool>(c.result)) << c.code.dump() << " " << c.param;
        auto toasts = Calls("showToast");
        // Drops the toasts of earlier cases, leaving those this request caused.
        toasts.erase(toasts.begin(), toasts.begin() + long(before));
        const bool intranet = c.code == 1 || c.code == "1";
        // The intranet warning depends on the code alone: {1, "0"} still shows it although the
        // gate ends closed.
        EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "警告：正式包开启GM模块"),
                  intranet ? 1 : 0);
        EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "警告！，GM在线参数为1"),
                  c.paramToast ? 1 : 0);
        if (std::string(c.param) == "abc") {
            EXPECT_TRUE(log_.Has("GM在线参数值为0"));
        }
    }
    // Every intranet answer of code 1 sent the GM report.
    int reports = 0;
    for (auto& c : device_.journal())
        for (auto& a : c.args) reports += a.find("gmtool_showlog") != std::string::npos;
    // The cases with code 1 are {1, ""}, {"1", ""}, {1, "0"} and {1, "abc"}, so a report is sent
    // even when the parameter then closes the gate.
    EXPECT_EQ(reports, 4);
}

TEST_F(GmGateTest, WithoutAnAnswerTheGateStaysClosed) {
    device_.patchProfile({{"values", {{"isDebugVersion", false}}}});
    StartSdk();
    // Patched after StartSdk, so the delay does not hold up answers during the start.
    device_.patchProfile({{"answerDelaySeconds", 1e9}});  // the answer never comes
    auto* tools = SDKToolManager::Instance();
    std::optional<bool> out;
    tools->startRoutine(Ask(tools, &out));
    Frames(200);
    EXPECT_FALSE(out) << "no time-out";
    // A single request over 200 frames: the gate keeps waiting and does not ask again.
    EXPECT_EQ(Calls("checkTestModeStatic").size(), 1u);
}

}  // namespace
}  // namespace sdk
