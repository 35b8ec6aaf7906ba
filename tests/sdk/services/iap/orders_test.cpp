/*
 * Follows platform orders from the store's lists through the shop to the grant and the
 * confirmation. Some tests run frames and let the shop poll; others pass a parsed list straight to
 * ProcessPlatformOrders to pin down one rule. Results are read from the goods in the shop's store,
 * the calls the device received since mark(), the state of the device's orders and the log. The
 * rule behind them is that an order is confirmed only once its goods are saved or already
 * delivered, and otherwise stays open to be listed again.
 */
#include <gtest/gtest.h>

#include "tests/sdk/services/iap/iap_fixture.h"

namespace {

using nlohmann::json;

// Matches at the start of the recorded call, as calls are kept in the form "method(arg|arg)".
int Count(const std::vector<std::string>& calls, std::string_view method) {
    int n = 0;
    for (const auto& c : calls) n += c.rfind(method, 0) == 0;
    return n;
}

TEST_F(IapTest, PollsOnTheGameClock) {
    OpenShop();
    mark();
    frames(1, 0.1);  // the first poll asks for both lists
    EXPECT_EQ(Count(sent(), "getFixOrdersByPlatStatic"), 1);
    EXPECT_EQ(Count(sent(), "getFailedOrdersByPlatStatic"), 1);
    // With the first frame this makes 4.9 s, just short of the next failed-order poll; the four
    // frames after it reach 5.3 s and cross it.
    frames(48, 0.1);  // under 5 s
    EXPECT_EQ(Count(sent(), "getFailedOrdersByPlatStatic"), 1);
    frames(4, 0.1);
    EXPECT_EQ(Count(sent(), "getFailedOrdersByPlatStatic"), 2);
    // Now at 30.3 s in all: the fix list has been asked for only a second time, far less often
    // than the failed list.
    frames(250, 0.1);
    EXPECT_EQ(Count(sent(), "getFixOrdersByPlatStatic"), 2);

    // Time scale 0: the clock and the queries stop.
    player.time().timeScale = 0;
    mark();
    // Forty seconds at normal scale, longer than either polling interval.
    frames(400, 0.1);
    EXPECT_TRUE(sent({"getFixOrdersByPlatStatic", "getFailedOrdersByPlatStatic"}).empty());
}

// One order list and what must come of it. `confirmed` holds the exact calls in order; an empty
// `logged` skips the log check.
struct ListCase {
    const char* name;
    bool fix;
    const char* list;
    int goods;
    std::vector<std::string> confirmed;  // calls
    const char* logged;
};

TEST_F(IapTest, OrderListCases) {
    // Failed orders and fix orders are confirmed through different calls. In the failed list only
    // platStatus 1 counts as paid, and clientStatus 1 means the goods were already given: with A
    // at 1/0 and B at 1/1, both are confirmed but only A adds goods, so the total is 1.
    const ListCase cases[] = {
        {"empty array", false, "[]", 0, {}, "IAP:没有需要处理的订单"},
        {"not an array", false, "{}", 0, {}, "IAP:没有需要处理的订单"},
        {"one paid failed order",
         false,
         R"([{"orderNo":"A","prodId":"com.milktea.gold100","platStatus":"1","clientStatus":"0"}])",
         1,
         {"buySuccessCallBackFormUserStatic(A)"},
         "IAP:异常订单处理：isFixOrders=False 订单个数=1"},
        {"unpaid failed orders",
         false,
         R"([{"orderNo":"A","prodId":"com.milktea.gold100","platStatus":"0","clientStatus":"0"}])",
         0,
         {},
         "IAP:没有需要处理的正确状态订单"},
        {"paid, delivered on the client: confirmed only",
         false,
         R"([{"orderNo":"A","prodId":"com.milktea.gold100","platStatus":"1","clientStatus":"0"},
             {"orderNo":"B","prodId":"com.milktea.gold100","platStatus":"1","clientStatus":"1"}])",
         1,
         {"buySuccessCallBackFormUserStatic(A)", "buySuccessCallBackFormUserStatic(B)"},
         ""},
        {"two fix orders",
         true,
         R"([{"orderNo":"F1","prodId":"com.milktea.gold100"},{"orderNo":"F2","prodId":"com.milktea.gold500"}])",
         2,
         {"fixOrderResultByPlatStatic(F1|1|)", "fixOrderResultByPlatStatic(F2|1|)"},
         "IAP:异常订单处理：isFixOrders=True 订单个数=2"},
        {"unknown product stays open",
         true,
         R"([{"orderNo":"F1","prodId":"com.other"},{"orderNo":"F2","prodId":"com.milktea.gold500"}])",
         1,
         {"fixOrderResultByPlatStatic(F2|1|)"},
         "IAP:商品表中没有该商品，订单保留，不发放也不确认：orderId=[F1] productID=[com.other]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse order ids such as A and F1 and expect totals counted from zero, so
        // nothing saved by one case may reach the next.
        std::filesystem::remove_all(dir() / "data");
        auto& s = OpenShop();
        // Cleared after opening, so messages logged while the shop starts cannot satisfy a case.
        log.clear();
        mark();
        s.ProcessPlatformOrders(c.fix, sdk::IapManager::DataParesOrders(c.list));
        EXPECT_EQ(s.store.goods.total(), c.goods);
        EXPECT_EQ(sent({"buySuccessCallBackFormUserStatic", "fixOrderResultByPlatStatic"}),
                  c.confirmed);
        if (*c.logged) {
            EXPECT_TRUE(log.has(c.logged));
        }
    }
}

TEST_F(IapTest, FailedSaveGrantsAndConfirmsNothingSoTheOrderComesBack) {
    auto& s = OpenShop();
    s.failSaves = true;
    s.RequestBuyProduct("gold_100", "", false, false);
    frames(5, 0.1);
    EXPECT_TRUE(log.has("发送道具失败:com.milktea.gold100"));
    EXPECT_EQ(Confirmations(), 0);
    // The purchase was paid, but with the save refused it is neither granted nor confirmed, so it
    // stays open.
    EXPECT_EQ(OpenOrders(), std::vector<std::string>{"SIM1"});
    // Six seconds, enough to cross the 5 s failed-order poll; the same wait after saves work again
    // lets the next list deliver the order.
    frames(60, 0.1);  // listed as failed, refused again
    EXPECT_EQ(Confirmations(), 0);
    s.failSaves = false;
    frames(60, 0.1);
    EXPECT_EQ(s.store.goods.total(), 1);
    EXPECT_EQ(Order("SIM1")->confirmations, 1);
    EXPECT_TRUE(OpenOrders().empty());
}

// A paid order of a product this version's table no longer sells: said once as an error, not
// granted, not confirmed (the order stays with the store for a version that sells it), and
// left alone by the lists that follow.
TEST_F(IapTest, AnOrderOfAProductMissingFromTheTableIsKeptAndSaidOnce) {
    // Created and paid before the shop opens, so the order is already waiting when polling begins.
    const std::string id = device->orders().create("com.milktea.retired", "0.99");
    device->orders().setState(id, "paid");
    auto& s = OpenShop();
    log.clear();
    frames(600, 0.1);  // 60 s of play: a dozen failed-order lists
    EXPECT_EQ(s.store.goods.total(), 0);
    ASSERT_NE(Order(id), nullptr);
    EXPECT_EQ(Order(id)->state, "paid");
    EXPECT_EQ(Confirmations(), 0);
    const std::string said = "IAP:商品表中没有该商品，订单保留，不发放也不确认：orderId=[" + id +
                             "] productID=[com.milktea.retired]";
    int errors = 0, handled = 0, retries = 0;
    for (const auto& e : log.entries()) {
        // The message adds to the count only when logged at error level.
        if (e.message.find(said) != std::string::npos) errors += e.level == eng::LogLevel::Error;
        handled += e.message.find("isFixOrders=False") != std::string::npos;
        retries += e.message.find("未找到相应的Gameky") != std::string::npos ||
                   e.message.find("订单发放失败") != std::string::npos;
    }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(handled, 1) << "the order is not handled again";
    EXPECT_EQ(retries, 0);
}

TEST_F(IapTest, OrderServerGetsEveryFailedOrder) {
    auto& s = OpenShop();
    // In this mode failed orders go to the order server instead of being sorted by status, so the
    // unpaid B and the already delivered C are sent along with A.
    s.IsUserServer = true;
    s.ProcessPlatformOrders(false, sdk::IapManager::DataParesOrders(R"([
        {"orderNo":"A","prodId":"p","platStatus":"1","clientStatus":"0","productPrice":"4.99","orderSign":"s"},
        {"orderNo":"B","prodId":"p","platStatus":"0","clientStatus":"0"},
        {"orderNo":"C","prodId":"p","platStatus":"1","clientStatus":"1"}])"));
    ASSERT_EQ(s.serverOrders.size(), 3u);
    // The price text is sent as a whole number of hundredths: "4.99" becomes 499.
    EXPECT_EQ(s.serverOrders[0].productPrice, 499);
    EXPECT_EQ(s.serverOrders[0].orderSign, "s");
    for (const auto& o : s.serverOrders) EXPECT_EQ(o.commdityChannel, 2);
    s.ProcessPlatformOrders(true,
                            sdk::IapManager::DataParesOrders(R"([{"orderNo":"F","prodId":"p"}])"));
    EXPECT_TRUE(log.has("内购服务器流程发送完成"));
    // The fix order did not go to the order server; the count is still the three failed orders.
    EXPECT_EQ(s.serverOrders.size(), 3u);
}

TEST_F(IapTest, CollectionModeDropsOtherGamesOrders) {
    auto& s =
        OpenShop(R"(<Products><P GameKey="a" productID="x" productType="1" GameName="milktea"/>
                         <P GameKey="b" productID="y" productType="1" GameName="other"/></Products>)");
    // Product y belongs to "other" in the table, so its order is removed here, which leaves an
    // empty list and nothing to confirm.
    gf::AppSetting::IsGameColletion = true;
    mark();
    s.ProcessPlatformOrders(true,
                            sdk::IapManager::DataParesOrders(R"([{"orderNo":"F","prodId":"y"}])"));
    // The setting is static, so it is put back for the tests that follow.
    gf::AppSetting::IsGameColletion = false;
    EXPECT_TRUE(log.has("IAP:不需要本玩法处理：productID=y "));
    EXPECT_TRUE(log.has("IAP:移除非本玩法处理的订单：productID=y "));
    EXPECT_TRUE(log.has("IAP:没有需要处理的订单"));
    EXPECT_TRUE(sent({"fixOrderResultByPlatStatic"}).empty());
}

TEST_F(IapTest, FixOrdersFromTheStoreAreGrantedAndClosed) {
    // Patched in before the shop opens, so the first poll already lists the fix order.
    device->patchProfile({{"purchase",
                           {{"fixOrders", json::array({{{"orderNo", "FIX1"},
                                                        {"prodId", "com.milktea.gold500"}}})}}}});
    auto& s = OpenShop();
    frames(10, 0.1);
    EXPECT_EQ(s.store.goods.count["gold_500"], 1);
    EXPECT_EQ(Order("FIX1")->confirmations, 1);
    // Forty seconds reach past the second request for the fix list, so an order granted twice
    // would show as a total of 2.
    frames(400, 0.1);  // listed no more
    EXPECT_EQ(s.store.goods.total(), 1);
}

}  // namespace
