// A headless player with the simulated device, the SDK root and the services' managers, and
// readers of what the device was sent.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "platform/device/device.h"
#include "sdk/core/qev_sdk_manager.h"
#include "sdk/services/ads/ads_manager.h"
#include "sdk/services/ads/register.h"
#include "sdk/services/report/register.h"
#include "sdk/services/report/report_manager.h"
#include "tests/engine/core/fixture.h"

class ServicesTest : public PlayerTest {
protected:
    ServicesTest() {
        // A folder left by an earlier process with the same id must not look like a second run.
        std::error_code ec;
        std::filesystem::remove_all(dir() / "LocalFile", ec);
        gf::MsgDispatcher::ClearEvent();
        gf::AppSetting::SetMineGameName("milktea");
        gf::AppSetting::mineGameModelName = "None";
        gf::AppSetting::mineGameModel = gf::MineGameModel::None;
        gf::AppSetting::IsIgnoreSDK = false;
        gf::AppSetting::IsVersionPackage = false;
        sdk::ReportManager::useReportType = sdk::UseReportType::ALL;
        sdk::ReportManager::mode_Level = 0;
        // The test package: these cases include the debug package's switches.
        device = &plat::Device::install(
            player, std::filesystem::path(GF_DEVICE_PROFILES_DIR) / "debug-profile.json");
        sdk::RegisterReportComponents(player.components());
        sdk::RegisterAdsComponents(player.components());
        sdk::QEVSDKManager::InitSDK();
        reports = sdk::ReportManager::Instance();
        ads = sdk::AdsManager::Instance();
        player.frame();  // the root registers its switches at the end of the first frame
        from = device->journal().size();
    }
    ~ServicesTest() override { gf::MsgDispatcher::ClearEvent(); }

    // The calls sent since the last mark, of the given methods ("" for all), as
    // "method(arg|arg)".
    std::vector<std::string> sent(std::initializer_list<std::string_view> methods = {}) const {
        std::vector<std::string> out;
        const auto& j = device->journal();
        for (std::size_t i = from; i < j.size(); ++i) {
            bool wanted = methods.size() == 0;
            for (auto m : methods) wanted = wanted || j[i].method == m;
            if (!wanted) continue;
            std::string line = j[i].method + "(";
            for (std::size_t a = 0; a < j[i].args.size(); ++a)
                line += (a ? "|" : "") + j[i].args[a];
            out.push_back(line + ")");
        }
        return out;
    }
    std::vector<std::string> reportCalls() const {
        return sent(
            {"onEvent", "onEventDuration", "onEventOnlyOnce", "onNewEvent", "onNewEventOnlyOnce"});
    }
    std::vector<std::string> jsonEvents() const {
        return sent({"onNewEvent", "onNewEventOnlyOnce"});
    }
    std::vector<std::string> labelEvents() const {
        return sent({"onEvent", "onEventDuration", "onEventOnlyOnce"});
    }
    void mark() { from = device->journal().size(); }
    void frames(int n, double dt) {
        for (int i = 0; i < n; ++i) {
            player.setNextFrameTime(dt);
            player.frame();
        }
    }

    plat::Device* device = nullptr;
    sdk::ReportManager* reports = nullptr;
    sdk::AdsManager* ads = nullptr;
    std::size_t from = 0;
};
