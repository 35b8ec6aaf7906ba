// Recovery of unfinished store orders: the fix and failed lists, polled on the game clock.
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "sdk/core/iap_manager.h"
#include "sdk/services/iap/iap_procedure.h"

namespace sdk {

// Does nothing, the timeout check included, until payment is supported and the product table has
// been handled. Each list has its own interval and its own time mark.
void IIap::PollPlatformOrders() {
    if (!isPaySupported || !isInitialized) return;
    const double now = eng::time().time;  // stands still at time scale 0
    auto* iap = IapManager::Instance();
    // OnProductTableLoaded sets the mark one interval back, so the comparison holds as soon as the
    // clock has moved on at all. The mark moves even without a manager, which puts the next try a
    // full interval away.
    if (now - lastFixOrdersTime > UpdateFixOrdersTimes) {
        lastFixOrdersTime = now;
        if (iap) iap->GetFixOrdersByPlatStatic();
    }
    if (now - lastFailedOrdersTime > UpdateFailedOrdersTimes) {
        lastFailedOrdersTime = now;
        if (iap) iap->GetFailedOrdersByPlatStatic();
    }
    // The timeout is measured on the unscaled clock, so it still runs out while time scale 0 holds
    // up the two lists.
    CheckBuyTimeout();
}

// Works in stages: drop orders that are not for this game, select those owed goods, deliver them,
// then confirm. An order is confirmed only if its entry in delivered is true, which keeps a failed
// delivery open for a later poll.
void IIap::ProcessPlatformOrders(bool isFixOrders, std::vector<PlatformOrder> orders) {
    if (gf::AppSetting::IsGameColletion) {
        std::vector<bool> foreign(orders.size(), false);
        for (std::size_t i = 0; i < orders.size(); ++i) {
            // In a game collection the lookup also takes the current game's name. An order it
            // cannot match is dropped from this run, neither delivered nor confirmed.
            if (FindProductByProductId(orders[i].productID)) continue;
            gf::CLog::IAPLog(
                eng::log::join("IAP:不需要本玩法处理：productID=", orders[i].productID, " "));
            foreign[i] = true;
        }
        std::vector<PlatformOrder> kept;
        for (std::size_t i = 0; i < orders.size(); ++i) {
            if (foreign[i])
                gf::CLog::IAPLog(eng::log::join(
                    "IAP:移除非本玩法处理的订单：productID=", orders[i].productID, " "));
            else
                kept.push_back(std::move(orders[i]));
        }
        orders = std::move(kept);
    }
    // Orders set aside earlier in the run (their product is not in the table) stay open,
    // unhandled and unlogged.
    std::erase_if(orders, [&](const PlatformOrder& o) { return setAside_.contains(o.orderId); });
    if (orders.empty()) {
        gf::CLog::IAPLog("IAP:没有需要处理的订单");
        return;
    }
    gf::CLog::IAPLog(eng::log::join("IAP:异常订单处理：isFixOrders=",
                                    isFixOrders ? "True" : "False", " 订单个数=", orders.size()));

    // Which orders get their goods: every fix order; paid failed orders not yet delivered.
    std::vector<std::size_t> selected;
    for (std::size_t i = 0; i < orders.size(); ++i)
        if (isFixOrders || (orders[i].orderStats == "1" && orders[i].clientStatus == "0"))
            selected.push_back(i);
    if (selected.empty()) {
        gf::CLog::IAPLog("IAP:没有需要处理的正确状态订单");
        return;
    }

    // With server checking on, neither kind of list reaches the local delivery and confirmation
    // further down.
    if (IsUserServer && !isFixOrders) {
        std::vector<ServerOrderInfo> records;
        for (const auto& o : orders) {
            ServerOrderInfo r;
            r.orderNo = o.orderId;
            r.orderSign = o.orderSign;
            r.platCreateTime = o.platCreateTime;
            r.productId = o.productId;
            r.platOrderNo = o.platOrderNo;
            r.productPrice = PriceInCents(o.productPrice);
            r.commdityChannel = static_cast<int>(CommdityChannel::FailedOrders);
            records.push_back(std::move(r));
        }
        SendOrderServer(records);
        return;
    }
    if (IsUserServer) {
        gf::CLog::IAPLog("内购服务器流程发送完成");
        return;
    }

    // Orders granted already are not handed to the game again; they are only confirmed.
    std::vector<bool> delivered(orders.size(), true);
    std::vector<OrderDelivery> toDeliver;
    std::vector<std::size_t> toDeliverIndex;
    for (std::size_t i : selected) {
        // This check comes before the product lookup, so an order already granted is still
        // confirmed when its product is no longer in the table. An empty order id cannot be
        // checked and goes on to delivery.
        if (!orders[i].orderId.empty() && IsOrderGranted(orders[i].orderId)) {
            gf::CLog::IAPLog(
                eng::log::join("IAP:订单已发放，只确认：orderId=[", orders[i].orderId, "]"));
            continue;
        }
        if (SetAsideUnknownProduct(orders[i].orderId, orders[i].productID)) {
            delivered[i] = false;
            continue;
        }
        toDeliver.push_back({orders[i].productID, orders[i].orderId});
        // Keeps the way back from the shortened list to orders. If 0, 2 and 3 are selected and 2
        // was granted earlier, toDeliver holds orders 0 and 3, and results[1] belongs to
        // delivered[3].
        toDeliverIndex.push_back(i);
    }
    if (!toDeliver.empty()) {
        std::vector<bool> results =
            isFixOrders ? DeliverFixOrders(toDeliver) : DeliverFailedOrders(toDeliver);
        // A result list that is too short counts as failure for the orders it leaves out, so they
        // are not confirmed by mistake.
        for (std::size_t k = 0; k < toDeliverIndex.size(); ++k)
            delivered[toDeliverIndex[k]] = k < results.size() && results[k];
    }

    // An order whose delivery failed stays open with the native side and comes back.
    auto* iap = IapManager::Instance();
    // Orders that were not selected still have their initial true. In the failed list this
    // confirms a paid order whose clientStatus is not "0" without delivering it again, while one
    // whose orderStats is not "1" is passed over.
    for (std::size_t i = 0; i < orders.size(); ++i) {
        if (!delivered[i]) {
            // SetAsideUnknownProduct has already logged this order, so the failure message is left
            // out.
            if (setAside_.contains(orders[i].orderId)) continue;
            gf::CLog::IAPLog(
                eng::log::join("IAP:订单发放失败，暂不确认：orderId=[", orders[i].orderId, "]"));
            continue;
        }
        if (!iap) continue;
        if (isFixOrders)
            iap->FixOrderResultByPlatStatic(orders[i].orderId, "1", "");
        else if (orders[i].orderStats == "1")
            iap->BuySuccessCallBackFormUserStatic(orders[i].orderId);
    }
}

}  // namespace sdk
