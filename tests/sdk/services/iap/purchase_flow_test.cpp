/*
 * Drives purchases through a simulated store and checks what is granted, confirmed, masked and
 * logged. A test usually opens the shop, sets the store's outcome, requests a product and then
 * runs frames, which is when the store's answer and the timed steps take place. The paths covered
 * are the direct purchase, the late answer, the failed list and the order server. The last tests
 * look at product information, at hidden purchases and at a procedure that works with store ids
 * instead of game keys.
 */
#include <gtest/gtest.h>

#include "framework/media/lang/game_frame_lang.h"
#include "sdk/services/iap/iap_button.h"
#include "sdk/services/iap/iap_procedure_base.h"
#include "tests/sdk/services/iap/iap_fixture.h"

namespace {

using nlohmann::json;

// One purchase per row, by what the store does with the order.
struct BuyCase {
    const char* outcome;
    int goods;
    int confirmations;
    // Expected contents of the shop's buyOver list. A failed or cancelled order adds false, while
    // noOrder adds nothing because no order came about.
    std::vector<bool> buyOver;
    const char* logged;
};

TEST_F(IapTest, BuyByStoreOutcome) {
    const BuyCase cases[] = {
        {"success", 1, 1, {true}, "调用安卓buySuccessCallBackFormUserStatic: orderId[SIM"},
        {"failure", 0, 0, {false}, "errorMsg[支付失败]"},
        {"cancel", 0, 0, {false}, "errorMsg[取消支付]"},
        {"noOrder", 0, 0, {}, "订单为空"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        auto& s = OpenShop();
        // The count may include earlier rows, so each row is judged by the difference its own
        // purchase makes.
        const int confirmedBefore = Confirmations();
        Outcomes({c.outcome});
        s.RequestBuyProduct("gold_100", "", false, false);
        // The mask must be up as soon as the request returns, before any frame has run. One second
        // later it must be gone, whatever the outcome.
        EXPECT_TRUE(s.masked);
        frames(10, 0.1);
        EXPECT_EQ(s.store.goods.total(), c.goods);
        EXPECT_EQ(Confirmations() - confirmedBefore, c.confirmations);
        EXPECT_EQ(s.buyOver, c.buyOver);
        EXPECT_FALSE(s.masked);
        EXPECT_EQ(s.currProductID, "");
        EXPECT_EQ(s.currOrderId, "");
        EXPECT_TRUE(log.has(c.logged));
        EXPECT_TRUE(OpenOrders().empty());
        // The next row starts from an empty goods record.
        std::filesystem::remove_all(dir() / "data");
    }
}

TEST_F(IapTest, BuyRequestLogsAndRefusals) {
    auto& s = OpenShop();
    s.RequestBuyProduct("unknown", "", false, false);
    EXPECT_TRUE(log.has("IAP:请检查商品配置表，商品配置表未包含GameKey=[unknown]"));
    EXPECT_EQ(s.masksShown, 0);

    // With payment unsupported the request still turns the key into its store id and logs it, but
    // stops before StartBuyProduct.
    s.isPaySupported = false;
    s.RequestBuyProduct("gold_100", "x", false, false);
    EXPECT_TRUE(log.has("IAP:RequestBuyProduct：productID=[com.milktea.gold100]"));
    EXPECT_FALSE(log.has("IAP:StartBuyProduct"));
    s.isPaySupported = true;

    // After the game's exit the table is empty and the procedure stays registered.
    gf::MsgDispatcher::SendMessage("MineGameExitLogic");
    EXPECT_FALSE(s.isInitialized);
    EXPECT_EQ(iap->IapProcedure, &s);
    // A key that the table held before the exit is now refused like an unknown one. The count is
    // still 0, so no request in this test got as far as the mask.
    s.RequestBuyProduct("gold_100", "", false, false);
    EXPECT_EQ(s.masksShown, 0);
}

TEST_F(IapTest, TimeOutPromptOnUnscaledTimeAndLateSuccessGrantedOnce) {
    auto& s = OpenShop();
    // The store answers with success at 75 seconds, after the prompts at 30 and 60.
    Outcomes({{{"outcome", "timeout"}, {"lateSeconds", 75}}});
    s.RequestBuyProduct("gold_100", "", false, false);
    player.time().timeScale = 0;  // the watch runs on unscaled time
    // 299 frames of 0.1 s make 29.9 s, just short of the 30 second limit. Two more make 30.1 s and
    // bring the prompt, which leaves the mask up.
    frames(299, 0.1);
    EXPECT_TRUE(s.prompts.empty());
    frames(2, 0.1);
    ASSERT_EQ(s.prompts.size(), 1u);
    EXPECT_EQ(s.prompts[0], gf::GameFrameLang::Get(gf::GameFrameLangKey::TimeOutTipes));
    EXPECT_TRUE(s.masked);

    s.promptContinue();  // another 30 seconds
    frames(299, 0.1);
    EXPECT_EQ(s.prompts.size(), 1u);
    frames(2, 0.1);
    ASSERT_EQ(s.prompts.size(), 2u);

    s.promptCancel();  // the mask goes, the order is kept
    EXPECT_FALSE(s.masked);
    // Cancelling the wait does not cancel the purchase: the success that comes later is still
    // granted and reported as true in buyOver.
    EXPECT_FALSE(s.currOrderId.empty());
    player.time().timeScale = 1;
    // 60.2 s have passed by now, so these 200 frames run to 80.2 s and take in the answer at 75.
    frames(200, 0.1);  // the late success arrives at 75 s
    EXPECT_EQ(s.store.goods.total(), 1);
    EXPECT_EQ(s.buyOver, std::vector<bool>{true});
    frames(100, 0.1);  // and the failed list has nothing to hand out again
    EXPECT_EQ(s.store.goods.total(), 1);
    EXPECT_TRUE(OpenOrders().empty());
}

TEST_F(IapTest, SuccessForAnotherOrderIsGrantedOnceThroughTheFailedList) {
    auto& s = OpenShop();
    // The store answers order SIM1 with a success for SIM2. The mismatch is logged and nothing is
    // granted on the spot, so the goods have to come through the failed list.
    Outcomes({"otherOrder"});
    s.RequestBuyProduct("gold_500", "", false, false);
    frames(5, 0.1);
    EXPECT_TRUE(log.has("订单号异常:orderId=[SIM2]  currOrderId=[SIM1]"));
    EXPECT_EQ(s.store.goods.total(), 0);
    EXPECT_TRUE(s.masked);  // until the time-out prompt
    frames(80, 0.1);        // the next failed-list poll
    EXPECT_EQ(s.store.goods.count["gold_500"], 1);
    // The recorded channel proves the route: the one delivery came from the failed list and not
    // from the purchase itself.
    EXPECT_EQ(s.channels, std::vector{sdk::CommdityChannel::FailedOrders});
    EXPECT_EQ(Order("SIM2")->confirmations, 1);
    // SIM2 is confirmed by now, so another eight seconds must not hand it out again.
    frames(80, 0.1);
    EXPECT_EQ(s.store.goods.total(), 1);
}

TEST_F(IapTest, OrderServerRoad) {
    auto& s = OpenShop();
    // In this mode a store success is passed on as a server order instead of being granted. The
    // goods and the removal of the mask wait for ReceiveServerBuyResult.
    s.IsUserServer = true;
    device->patchProfile({{"purchase", {{"productPrice", "4.99"}}}});
    s.RequestBuyProduct("gold_100", "", false, false);
    frames(5, 0.1);
    ASSERT_EQ(s.serverOrders.size(), 1u);
    const auto& o = s.serverOrders[0];
    EXPECT_EQ(o.orderNo, "SIM1");
    // The store's price text 4.99 goes to the server as 499 hundredths.
    EXPECT_EQ(o.productPrice, 499);
    EXPECT_EQ(o.productId, "com.milktea.gold100");
    EXPECT_EQ(o.platOrderNo, "PSIM1");
    EXPECT_EQ(o.commdityChannel, 0);
    EXPECT_TRUE(s.masked);

    // Result 1 refuses the order: nothing is confirmed, the mask goes and buyOver gets no entry.
    // The order can still be granted, as the later result 0 for the same id shows.
    s.ReceiveServerBuyResult("SIM1", sdk::CommdityChannel::Buy, 1);
    EXPECT_TRUE(log.has("服务器验单失败，道具未发送"));
    EXPECT_EQ(Confirmations(), 0);
    EXPECT_FALSE(s.masked);
    s.ReceiveServerBuyResult("SIM1", sdk::CommdityChannel::Buy, 0);
    EXPECT_EQ(Order("SIM1")->confirmations, 1);
    EXPECT_EQ(s.buyOver, std::vector<bool>{true});
}

TEST_F(IapTest, ProductInformationAndOffers) {
    // Patched before the shop opens, because the information is read back right after opening with
    // no frame in between.
    device->patchProfile({{"purchase",
                           {{"products", json::array({{{"sku", "com.milktea.gold100"},
                                                       {"title", "Gold"},
                                                       {"description", "100 gold"},
                                                       {"price", "0.99"},
                                                       {"priceCountryApiType", ""},
                                                       {"priceCountryApiCode", "USD"}}})}}}});
    auto& s = OpenShop();
    EXPECT_EQ(iap->GetProductInfo_Override("gold_100"),
              (sdk::ProductInfo{"com.milktea.gold100", "Gold", "100 gold", "0.99", "USD"}));
    // gold_500 is in the product table but the store profile does not describe it, so an empty
    // record comes back.
    EXPECT_EQ(iap->GetProductInfo_Override("gold_500"), sdk::ProductInfo{});
    EXPECT_TRUE(
        log.has("调用安卓loadProductInfoStatic: "
                "skus[com.milktea.gold100:com.milktea.gold500:com.milktea.noads]"));
    mark();
    // The unknown key in the middle is dropped while the others go on: three keys give two
    // requested ids and two reported events.
    std::vector<std::string> keys{"gold_100", "nope", "gold_500"};
    s.LoadProductInfo(&keys);
    EXPECT_EQ(sent({"loadProductInfoStatic"}),
              std::vector<std::string>{
                  "loadProductInfoStatic(com.milktea.gold100::com.milktea.gold500)"});
    s.ReportPayShow(&keys);
    EXPECT_TRUE(log.has("IAP:Payshow上报时,商品配置表未包含GameKey=[nope]"));
    EXPECT_EQ(jsonEvents().size(), 2u);
}

TEST_F(IapTest, AnswersWithoutAProcedureAreDropped) {
    device->patchProfile(
        {{"purchase",
          {{"fixOrders", json::array({{{"orderNo", "F1"}, {"prodId", "com.milktea.gold100"}}})}}}});
    // No shop is open here, so the answer is logged but no order is handled. The value of
    // orderSign must be kept out of the log line.
    iap->getFixOrdersByPlatCallback(R"([{"orderNo":"F1","prodId":"x","orderSign":"secret"}])");
    EXPECT_TRUE(log.has("SDK回调getFixOrdersByPlatCallback["));
    EXPECT_FALSE(log.has("secret"));
    EXPECT_FALSE(log.has("IAP:异常订单处理"));
    // Five seconds give a stored answer time to be worked on; still no confirmation means that it
    // was dropped and not merely delayed.
    frames(50, 0.1);
    EXPECT_EQ(Confirmations(), 0);
}

TEST_F(IapTest, PurchasesHiddenByTheOnlineParameter) {
    EXPECT_TRUE(iap->ActiveIapProduct());
    // A fresh component reads the parameter when it starts.
    device->patchProfile({{"onlineParams", {{"iOSpay", "1"}}}});
    auto object = eng::Object::create("IapHost");
    auto& other = object->add<sdk::IapManager>();
    // The frame lets the new component start and read the parameter; the question below depends on
    // that.
    frames(1, 0.1);
    EXPECT_FALSE(other.ActiveIapProduct());
    // A buy button then hides itself and refuses a new product.
    auto button = eng::Object::create("Buy");
    auto& b = button->add<sdk::IAPButton>();
    frames(1, 0.1);
    EXPECT_FALSE(button->activeSelf());
    // The refusal must leave the button without a key, so GameKey is still empty afterwards.
    b.ResetIapBtnData("gold_100", nullptr, 0);
    EXPECT_TRUE(log.has("重设内购按钮无效，当前内购已经被隐藏"));
    EXPECT_EQ(b.GameKey(), "");
    eng::destroy(object.get());
    frames(1, 0.1);
}

// A procedure that sells by the store's product id.
class IdShop : public sdk::IapProcedureBase {
public:
    bool SendProduct(const std::string& productID, const std::string& orderId) override {
        sent.push_back(productID + "/" + orderId);
        return true;
    }
    // Gives one true for each order received, so the answers line up with the input by position.
    std::vector<bool> SendFixOrdersProduct(const std::vector<sdk::OrderDelivery>& o) override {
        return std::vector<bool>(o.size(), true);
    }
    std::vector<bool> SendFailedOrdersProduct(const std::vector<sdk::OrderDelivery>& o) override {
        return std::vector<bool>(o.size(), true);
    }
    void ShowUnFinishOrderTips(std::function<void(int)>) override {}
    void ShowWaitLodingUI() override {}
    void CloseWaitLodingUI() override {}
    std::vector<std::string> sent;
};

TEST_F(IapTest, ProcedureByProductId) {
    IdShop s;
    EXPECT_FALSE(s.CheckProductId("gold_100", "com.milktea.gold100"));  // no table yet
    s.OnProductTableLoaded(shop::Bytes(shop::kProducts));
    EXPECT_TRUE(s.CheckProductId("gold_100", "com.milktea.gold100"));
    // Both ids are in the table, but in different rows. The key and the id have to match within
    // one row.
    EXPECT_FALSE(s.CheckProductId("gold_100", "com.milktea.gold500"));
    EXPECT_FALSE(s.CheckProductId("x", "y"));
    EXPECT_TRUE(log.has("CheckProductId错误,未找到GameKey[x]"));
    EXPECT_EQ(s.GetCurrProductId("gold_500"), "com.milktea.gold500");
    EXPECT_EQ(s.GetCurrProductId("x"), "");
    EXPECT_TRUE(log.has("GetCurrProductId错误,未找到GameKey[x]"));
    // Request and delivery both carry the store's product id here; no game key appears in either.
    s.RequestBuyProduct("com.milktea.gold500", false, "", false, false);
    frames(10, 0.1);
    EXPECT_EQ(s.sent, std::vector<std::string>{"com.milktea.gold500/SIM1"});
    EXPECT_EQ(Order("SIM1")->confirmations, 1);
    EXPECT_EQ(iap->IapImp, nullptr);  // only a key-selling procedure is the buy buttons' one
}

}  // namespace
