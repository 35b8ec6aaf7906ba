// iap_kill_harness --dir DIR [--buy N] [--fix] [--kill-at paid|granted|fix-granted|confirmed]
//
// Starts a headless player on DIR with the simulated store, the SDK root and the test shop,
// buys N products one after the other (with --fix the store also holds one fix order), then
// runs until the store has no open order. With --kill-at it sends itself SIGKILL at that point
// of the first order that reaches it. At the end it prints "GOODS <n>" (goods in the saved
// record) and exits 0.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/core.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "platform/device/device.h"
#include "platform/device/purchase_orders.h"
#include "sdk/core/qev_sdk_manager.h"
#include "sdk/services/ads/register.h"
#include "sdk/services/report/register.h"
#include "tests/sdk/iap_harness/test_shop.h"

int main(int argc, char** argv) {
    std::filesystem::path dir;
    int buys = 0;
    bool fix = false;
    std::string killAt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--dir" && i + 1 < argc)
            dir = argv[++i];
        else if (a == "--buy" && i + 1 < argc)
            buys = std::atoi(argv[++i]);
        else if (a == "--fix")
            fix = true;
        else if (a == "--kill-at" && i + 1 < argc)
            killAt = argv[++i];
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: iap_kill_harness --dir DIR [--buy N] [--fix] [--kill-at P]\n");
        return 2;
    }
    eng::log::setConsole(false);
    eng::Player player({.headless = true, .persistentDir = dir, .logToFile = false});
    gf::AppSetting::SetMineGameName("milktea");
    gf::AppSetting::IsIgnoreSDK = false;
    gf::CLog::ActiveLogTag(gf::kDefaultLogTags);
    gf::CLog::SetIsShowLog(true);
    auto& device = plat::Device::install(player);
    nlohmann::json patch{{"values", {{"isSupportPayStatic", true}}}};
    if (fix)
        patch["purchase"]["fixOrders"] =
            nlohmann::json::array({{{"orderNo", "FIX1"}, {"prodId", "com.milktea.gold500"}}});
    device.patchProfile(patch);
    sdk::RegisterReportComponents(player.components());
    sdk::RegisterAdsComponents(player.components());
    sdk::QEVSDKManager::InitSDK();
    player.frame();
    shop::UseDataFolder(dir / "data");

    shop::TestShop s;
    s.point = [&](const char* point) {
        if (killAt == point) ::raise(SIGKILL);
    };
    auto step = [&](double dt) {
        player.setNextFrameTime(dt);
        player.frame();
    };
    s.InitIap(false, false);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (s.IsLoadingTable() && std::chrono::steady_clock::now() < until) step(0);
    s.OnProductTableLoaded(shop::Bytes(shop::kProducts));

    for (int i = 0; i < buys; ++i) {
        const std::size_t before = s.buyOver.size();
        s.RequestBuyProduct("gold_100", "", false, false);
        for (int f = 0; f < 100 && s.buyOver.size() == before; ++f) step(0.1);
    }
    // Long enough for two failed-list rounds, then until nothing is open.
    for (int f = 0; f < 1200; ++f) {
        step(0.1);
        if (f > 120 && device.orders().failedList().empty() && device.orders().fixList().empty())
            break;
    }
    std::printf("GOODS %d\n", s.store.goods.total());
    return 0;
}
