// The platform tools with behaviour of their own, against the simulated device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../core/sdk_fixture.h"
#include "engine/bridge/bridge.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/global/global_data.h"
#include "framework/media/lang/lang_module.h"
#include "platform/device/device.h"
#include "sdk/core/sdk_tool_manager.h"

namespace sdk {
namespace {

// Calls the platform tools in one direction and plays the native side in the other. Outgoing calls
// are read back from the device journal as joined argument lines, and Answer sends a native
// message through the bridge to the receiver a tool stored earlier. StartSdk has to come first in
// each test, since SDKToolManager is fetched from the running SDK.
class OtherToolsTest : public test::SdkTest {
protected:
    OtherToolsTest() : device_(plat::Device::install(player_)) { gf::UserDataPrefs::OnInit(); }
    // The phone flag and the vibration setting are shared beyond the fixture, so they are put back
    // for the tests that follow.
    ~OtherToolsTest() override {
        gf::LangModule::IsChinaPhone = true;
        gf::GlobalData::SetVibration(0);
    }
    // Joins the arguments of a call with bars, so vibrateStatic with 300 and 2 reads "300|2".
    std::vector<std::string> Calls(const std::string& method) {
        std::vector<std::string> out;
        for (auto& c : device_.journal())
            if (c.method == method) {
                std::string line;
                for (auto& a : c.args) line += (line.empty() ? "" : "|") + a;
                out.push_back(line);
            }
        return out;
    }
    // Addresses the bridge object by name, as native code does, then runs a frame so that the
    // receiver has been called when this returns.
    void Answer(const std::string& method, const std::string& data) {
        eng::bridge::answer("QEVSDKManager", method, data);
        Frames(1);
    }
    plat::Device& device_;
};

TEST_F(OtherToolsTest, VibrationOnlyWhileTheSavedSettingIsOn) {
    StartSdk();
    auto* tools = SDKToolManager::Instance();
    tools->VibrateStatic_Override(200, 1);  // never set: off
    gf::GlobalData::SetVibration(0);
    tools->VibrateStatic_Override(200, 1);
    // Covers both calls above: an unset value and a saved 0 each keep the request from the device.
    EXPECT_TRUE(Calls("vibrateStatic").empty());
    gf::GlobalData::SetVibration(1);
    tools->VibrateStatic_Override(300, 2);
    EXPECT_EQ(Calls("vibrateStatic"), std::vector<std::string>{"300|2"});
}

TEST_F(OtherToolsTest, SettingsPageTitle) {
    StartSdk();
    // Only an empty title is replaced, and only on a Chinese phone; elsewhere "" is sent as it is.
    // A given title goes through unchanged in both settings.
    struct Case {
        bool chinaPhone;
        const char* title;
        const char* sent;
    } cases[] = {
        {true, "", "更多设置"}, {false, "", ""}, {true, "Mine", "Mine"}, {false, "Mine", "Mine"}};
    for (const auto& c : cases) {
        gf::LangModule::IsChinaPhone = c.chinaPhone;
        SDKToolManager::Instance()->StartSettingStatic_M(c.title);
        EXPECT_EQ(Calls("startSettingStatic").back(), c.sent) << c.chinaPhone << c.title;
    }
}

TEST_F(OtherToolsTest, StoredReceiversGetTheAnswers) {
    StartSdk();
    auto* tools = SDKToolManager::Instance();
    std::vector<std::string> got;
    tools->ShowPhotoCameraAuthorizationStatic_Override(1, [&](int t, int r) {
        got.push_back("camera " + std::to_string(t) + " " + std::to_string(r));
    });
    tools->FileSelector("png", [&](const std::string& p) { got.push_back("file [" + p + "]"); });
    tools->createQRcodeAsyncStatic_Override(
        "hello", 64, 64, 2, [&](const std::string& p) { got.push_back("qr " + p); });
    // The type arrives as the string "1" and becomes 1; the result "x" is no number and becomes 0.
    Answer("showPhotoCameraAuthorizationCallback", R"({"type":"1","result":"x"})");
    // An object without the expected field and a text that is no JSON both reach the receiver as
    // an empty path. The second answer also shows that the receiver stays stored after the first.
    Answer("serverFileSelectorCallBack", R"({"other":1})");
    Answer("serverFileSelectorCallBack", "not json");
    // This answer is the bare path, not JSON.
    Answer("createQRcodeCallback", "/sdcard/qr.png");
    EXPECT_EQ(got,
              (std::vector<std::string>{"camera 1 0", "file []", "file []", "qr /sdcard/qr.png"}));
    EXPECT_TRUE(log_.Has("解析相机/相册权限申请回调：videoFlag[1] result[x] "));
    EXPECT_EQ(Calls("createQRcodeAsyncStatic"), std::vector<std::string>{"hello|64|64|2"});
}

TEST_F(OtherToolsTest, AlbumCopiesKeepTheFileNameInTheAlbumFolder) {
    StartSdk();
    const auto src = dir_ / "shot.png";
    { std::ofstream(src) << "png"; }
    // The writing stream was closed by its own scope, so the content is on disk before the copy
    // reads it.
    SDKToolManager::Instance()->Copy2SystemDCIM(src.string());
    // A missing source must neither throw nor leave an empty file in the album.
    SDKToolManager::Instance()->Copy2SystemDCIM((dir_ / "missing.png").string());
    const auto album = player_.app().persistentDataPath() / "DCIM";
    EXPECT_TRUE(std::filesystem::exists(album / "shot.png"));
    EXPECT_FALSE(std::filesystem::exists(album / "missing.png"));
}

}  // namespace
}  // namespace sdk
