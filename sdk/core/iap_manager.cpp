/*
 * Carries purchase calls out to the platform and brings its answers back to the purchase
 * procedure. Outgoing calls go through Dispatch, which takes one callable for an ISDK object and
 * one for the Android bridge, and most are logged afterwards. Answers arrive as text under the
 * message names registered in awake, are split into fields and end up in IapProcedure, which
 * update also polls. IapProcedure has to be set first: without it the product calls log an error
 * and the callbacks only log what came in.
 */
#include "sdk/core/iap_manager.h"

#include "engine/core/log.h"
#include "framework/data/clog.h"
#include "sdk/core/android_call.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/dispatch.h"
#include "framework/data/secret_mask.h"
#include "sdk/core/util.h"

namespace sdk {

const char* CommdityChannelName(CommdityChannel channel) {
    switch (channel) {
        case CommdityChannel::Buy:
            return "Buy";
        case CommdityChannel::FixOrders:
            return "FixOrders";
        case CommdityChannel::FailedOrders:
            return "FailedOrders";
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return "";
}

// The one operation list is expanded twice, here for IapAndroid and below for IapManager, so an
// operation added to the list reaches both classes.
#define SDK_IAP_BRIDGE_DEF(...) SDK_BRIDGE_DEF(IapAndroid, gf::LogTAG::IAP, __VA_ARGS__)
SDK_IAP_OPS(SDK_IAP_BRIDGE_DEF)
#undef SDK_IAP_BRIDGE_DEF

#define SDK_IAP_DEF(...) SDK_MANAGER_DEF(IapManager, IapAndroid, __VA_ARGS__)
SDK_IAP_OPS(SDK_IAP_DEF)
#undef SDK_IAP_DEF

bool IapManager::IsSupportPayStatic() {
    // An ISDK object counts as supporting payment without being asked; only the Android side makes
    // a real call.
    return Dispatch<bool>([](ISDK&) { return true; },
                          [] {
                              return CallAndroid<bool>(AndroidClass::GameActHelper(),
                                                       "isSupportPayStatic", "()", BridgeLog::LOG,
                                                       gf::LogTAG::IAP, std::tuple<>());
                          });
}

bool IapManager::HasUnFinishOrderStatic(const std::string& productID) {
    bool result = Dispatch<bool>([&](ISDK& alt) { return alt.HasUnFinishOrderStatic(productID); },
                                 [&] { return IapAndroid::HasUnFinishOrderStatic(productID); });
    // Logged after the call, since the line includes the result.
    gf::CLog::IAPLog(eng::log::join("调用代理层hasUnFinishOrderStatic:productID[", productID,
                                    "] 结果为:[", ValueText(result), "]"));
    return result;
}

void IapManager::NewOrderInfoByGameStatic(const std::string& productID, const std::string& ext) {
    // Gives no result, so the log line below shows that the call was made, not that the platform
    // accepted it.
    Dispatch<void>([&](ISDK& alt) { alt.NewOrderInfoByGameStatic(productID, ext); },
                   [&] { IapAndroid::NewOrderInfoByGameStatic(productID, ext); });
    gf::CLog::IAPLog(eng::log::join("调用代理层newOrderInfoByGameStatic:productID[", productID,
                                    "]ext[", ext, "]"));
}

void IapManager::BuySuccessCallBackFormUserStatic(const std::string& orderId) {
    Dispatch<void>([&](ISDK& alt) { alt.BuySuccessCallBackFormUserStatic(orderId); },
                   [&] { IapAndroid::BuySuccessCallBackFormUserStatic(orderId); });
    gf::CLog::IAPLog(
        eng::log::join("调用代理层buySuccessCallBackFormUserStatic:orderId[", orderId, "]"));
}

void IapManager::FixOrderResultByPlatStatic(const std::string& orderId,
                                            const std::string& orderStats, const std::string& msg) {
    Dispatch<void>([&](ISDK& alt) { alt.FixOrderResultByPlatStatic(orderId, orderStats, msg); },
                   [&] { IapAndroid::FixOrderResultByPlatStatic(orderId, orderStats, msg); });
    gf::CLog::IAPLog(eng::log::join("调用代理层fixOrderResultByPlatStatic:orderId[", orderId,
                                    "]orderStats[", orderStats, "]msg[", msg, "]"));
}

int IapManager::GetZhifuCheckIntervalStatic() {
    int result = Dispatch<int>([](ISDK& alt) { return alt.GetZhifuCheckIntervalStatic(); },
                               [] { return IapAndroid::GetZhifuCheckIntervalStatic(); });
    gf::CLog::IAPLog(
        eng::log::join("调用代理层getZhifuCheckIntervalStatic: 结果为:[", result, "]"));
    return result;
}

void IapManager::LoadProductInfo_Override(const std::vector<std::string>* GameKey) {
    // Null and an empty list differ: null stops here with a warning, even when the procedure is
    // missing too, while an empty list is passed on.
    if (!GameKey) {
        gf::CLog::Warning("查询商品信息错误，ProductKey为null");
        return;
    }
    if (!IapProcedure) {
        gf::CLog::Error("请先初始化内购");
        return;
    }
    IapProcedure->LoadProductInfo(GameKey);
}

// Without a procedure the caller gets a default ProductInfo and no other sign than the error line.
ProductInfo IapManager::GetProductInfo_Override(const std::string& GameKey) {
    if (!IapProcedure) {
        gf::CLog::Error("请先初始化内购");
        return {};
    }
    return IapProcedure->GetProductInfo(GameKey);
}

// The names given to onMessage are the ones the platform side has to send. Renaming a method here
// is harmless, but changing its text cuts off that answer.
void IapManager::awake() {
    instance_ = this;
    onMessage("startNewOrderCallback", [this](const std::string& d) { startNewOrderCallback(d); });
    onMessage("platSucceedCallback", [this](const std::string& d) { platSucceedCallback(d); });
    onMessage("payFailedCallback", [this](const std::string& d) { payFailedCallback(d); });
    onMessage("getFailedOrdersByPlatCallback",
              [this](const std::string& d) { getFailedOrdersByPlatCallback(d); });
    onMessage("getFixOrdersByPlatCallback",
              [this](const std::string& d) { getFixOrdersByPlatCallback(d); });
}

// Only the exact text "1" switches m_activeIapProduct off. A missing manager, a missing parameter
// or any other text leaves it as it was.
void IapManager::start() {
    auto* info = AppInfoManager::Instance();
    if (info && info->GetOnlineConfigParams("iOSpay").value_or("") == "1")
        m_activeIapProduct = false;
}

void IapManager::update() {
    if (IapProcedure) IapProcedure->PollPlatformOrders();
}

void IapManager::onDestroy() {
    // The instance is cleared only if it is still this object, so the late end of an old manager
    // does not wipe out a newer one.
    if (instance_.get() == this) instance_.reset();
}

// An empty order id means that no order came back. The buy state is then reset, and the empty id
// is not stored as the current order.
void IapManager::startNewOrderCallback(const std::string& data) {
    std::string orderId = Util::DataParse(data).Text("orderId");
    eng::log::info("SDK回调startNewOrderCallback orderId[", orderId, "]");
    if (orderId.empty()) eng::log::info("订单为空");
    if (!IapProcedure) return;
    if (orderId.empty())
        IapProcedure->ResetBuyState();
    else
        IapProcedure->SetCurrOrderId(orderId);
}

void IapManager::platSucceedCallback(const std::string& data) {
    AnswerData d = Util::DataParse(data);
    // Logs only the number of fields, and the id further down; the "json" text goes to the
    // procedure without being written out here.
    eng::log::info("解析SDK回调信息[", d.Values().size(), "]");
    std::string orderId = d.Text("orderId");
    eng::log::info("SDK回调platSucceedCallback orderId[", orderId, "]");
    if (IapProcedure) IapProcedure->OnOrderResult(orderId, d.Text("json"));
}

// The id is passed on even when empty, so FailPurchase has to cope with a failure that names no
// order.
void IapManager::payFailedCallback(const std::string& data) {
    AnswerData d = Util::DataParse(data);
    std::string orderId = d.Text("orderId"), errorMsg = d.Text("errorMsg");
    eng::log::info("SDK回调payFailedCallback orderId[", orderId, "] errorMsg[", errorMsg, "]");
    if (IapProcedure) IapProcedure->FailPurchase(orderId, errorMsg);
}

// This and the next callback share OnOrderList; the flag tells the procedure which list it gets,
// false for failed orders and true for orders to fix.
void IapManager::getFailedOrdersByPlatCallback(const std::string& data) {
    OnOrderList(false, "getFailedOrdersByPlatCallback", data);
}

void IapManager::getFixOrdersByPlatCallback(const std::string& data) {
    OnOrderList(true, "getFixOrdersByPlatCallback", data);
}

void IapManager::OnOrderList(bool isFixOrders, const std::string& name, const std::string& data) {
    // The signatures are what the game server takes as proof of a purchase.
    eng::log::info("SDK回调", name, "[", gf::MaskSecrets(data), "]");
    // The list is parsed only when there is a procedure to take it.
    if (!IapProcedure) return;
    IapProcedure->ProcessPlatformOrders(isFixOrders, DataParesOrders(data));
}

// Gives one order for each parsed entry, in the same order; an answer with no entries gives an
// empty list, which is still handed to the procedure.
std::vector<PlatformOrder> IapManager::DataParesOrders(const std::string& data) {
    std::vector<PlatformOrder> orders;
    for (const AnswerData& d : Util::DataParses(data)) {
        // Mind the two fields that differ only in case: productID is read from "prodId" and
        // productId from "productId". No msg is read from the entry, so it stays empty.
        orders.push_back({.orderId = d.Text("orderNo"),
                          .productID = d.Text("prodId"),
                          .orderStats = d.Text("platStatus"),
                          .clientStatus = d.Text("clientStatus"),
                          .msg = {},
                          .orderSign = d.Text("orderSign"),
                          .platOrderNo = d.Text("platOrderNo"),
                          .productId = d.Text("productId"),
                          .productPrice = d.Text("productPrice"),
                          .platCreateTime = d.Text("platCreateTime")});
    }
    return orders;
}

}  // namespace sdk
