/*
 * Drives one purchase into its time-out by running the player's frames itself between steps. The
 * profile is patched first, so the simulated store is already set not to answer when the order
 * goes out. DemoShop then gets its product table from the constant below, and the request names a
 * product by that table's GameKey. The result shows in the log and the screenshot, not in the
 * return value.
 */
#include "app/demos/demo_purchase.h"

#include <chrono>
#include <set>

#include "app/game_run.h"
#include "engine/core/core.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "framework/kernel/startup/game_start_entry.h"
#include "framework/kernel/startup/startup_game_start.h"
#include "framework/media/lang/lang_module.h"
#include "platform/device/device.h"
#include "sdk/services/iap/iap_new_procedure_base.h"

namespace app {

namespace {

constexpr const char* kDemoProducts =
    R"(<Products><Product GameKey="demo_gold" productID="com.example.demo.gold" productType="1"/></Products>)";

// Keeps its goods in memory: the demo ends with the run.
class DemoShop : public sdk::IapNewProcedureBase {
public:
    bool ReceiveConsumableCommodity(sdk::CommdityChannel, const std::vector<std::string>&,
                                    const std::string& orderId) override {
        granted.insert(orderId);
        eng::log::info("Purchase demo: granted ", orderId);
        return true;
    }
    // The set's count is 0 or 1, so an order id inserted twice still reads as one grant.
    bool IsOrderGranted(const std::string& orderId) override { return granted.count(orderId); }
    // The callback is dropped uncalled.
    void ShowUnFinishOrderTips(std::function<void(int)>) override {}
    void ShowWaitLodingUI() override {}
    void CloseWaitLodingUI() override {}
    std::set<std::string> granted;
};

}  // namespace

int runPurchaseDemo(eng::Player& player, const Options& o) {
    if (int rc = startGame(player, o)) return rc;
    if (auto* device = plat::Device::of(player))
        device->patchProfile({{"values", {{"isSupportPayStatic", true}}},
                              {"purchase", {{"outcomes", {{{"outcome", "timeout"}}}}}}});
    // The frame cap ends the wait even if the game never starts.
    while (gf::GameStartEntry::GameStarts == 0 && player.time().frameCount < 2000)
        player.runFrames(1);
    gf::LangModule::LangTypeStatic = gf::ELangType::ZH_CN;
    DemoShop shop;
    shop.InitIap(true, false);  // the framework's waiting mask
    // Wall-clock time, so the limit holds however fast frames run.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (shop.IsLoadingTable() && std::chrono::steady_clock::now() < until) player.runFrames(1);
    shop.OnProductTableLoaded(std::vector<std::uint8_t>(
        kDemoProducts, kDemoProducts + std::char_traits<char>::length(kDemoProducts)));
    shop.RequestBuyProduct("demo_gold", "", false, false);
    const double start = player.time().unscaledTime;
    // With a time-out of 30 this leaves at 31 unscaled seconds, just past the prompt's moment.
    while (player.time().unscaledTime - start < sdk::IIap::kBuyTimeoutSeconds + 1)
        player.runFrames(1);
    eng::log::info("Purchase demo: ", shop.isCheckingTimeout ? "still waiting" : "time-out prompt");
    if (auto* renderer = eng::renderer(); renderer && !o.screenshot.empty())
        renderer->requestScreenshot(o.screenshot);
    player.runFrames(o.headless ? 2 : o.frames);
    return 0;
}

}  // namespace app
