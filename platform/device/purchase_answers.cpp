// The simulated store. Each order gets a new id and startNewOrderCallback; then what the
// profile scripts for it, one entry of "purchase.outcomes" per order (then
// "purchase.defaultOutcome"):
//   "success"      platSucceedCallback {"orderId","json"} (the order is paid)
//   "failure"      payFailedCallback with "purchase.errorMsg"
//   "cancel"       payFailedCallback with "purchase.cancelMsg"
//   "noOrder"      startNewOrderCallback with the id "" and nothing more
//   "otherOrder"   the answer pays and names another, new order
//   {"outcome":"timeout"}                      no answer at all
//   {"outcome":"timeout","lateSeconds":N}      the success comes after N seconds
// A paid order stays in the failed list ("platStatus" "1", "clientStatus" "0") until
// buySuccessCallBackFormUserStatic confirms it; the fix orders of "purchase.fixOrders" stay
// in the fix list until fixOrderResultByPlatStatic. Product information comes from
// "purchase.products" (by "sku").
#include <chrono>

#include "engine/core/player.h"
#include "platform/device/device.h"
#include "platform/device/purchase_orders.h"

namespace plat {

using eng::bridge::Args;
using eng::bridge::textAt;
using eng::bridge::Value;
using nlohmann::json;

Device::Orders& Device::orders() {
    if (!orders_)
        orders_ = std::make_shared<Orders>(player_.app().persistentDataPath() / Orders::kFileName);
    return *orders_;
}

void Device::definePurchaseAnswers() {
    auto& s = specials_;
    auto nextOutcome = [this] {
        auto& p = profile_["purchase"];
        json outcome = p.value("defaultOutcome", json("success"));
        if (p.contains("outcomes") && p["outcomes"].is_array() && !p["outcomes"].empty()) {
            outcome = p["outcomes"].front();
            p["outcomes"].erase(p["outcomes"].begin());
        }
        if (outcome.is_string()) outcome = json{{"outcome", outcome}};
        return outcome.is_object() ? outcome : json{{"outcome", "success"}};
    };
    auto paySuccess = [this](double after, const std::string& order, const std::string& product,
                             const std::string& price) {
        json receipt{{"orderSign", "sim-" + order},
                     {"pltOrderNum", "P" + order},
                     {"platOrderNo", "P" + order},
                     {"productId", product},
                     {"createTime", std::to_string(wallMs())},
                     {"productPrice", price}};
        // Paid when the answer leaves: a kill before that takes no money.
        answerLater(after, "platSucceedCallback",
                    json{{"orderId", order}, {"json", receipt.dump()}}.dump(),
                    [this, order] { orders().setState(order, "paid"); });
    };

    s["newOrderInfoByGameStatic"] = [this, nextOutcome, paySuccess](const Args& a) {
        const auto& p = profile_["purchase"];
        const std::string product = textAt(a, 0);
        const std::string price = p.value("productPrice", "0.99");
        const json outcome = nextOutcome();
        const std::string kind = outcome.value("outcome", "success");
        if (kind == "noOrder") {
            answerLater(delay(), "startNewOrderCallback", json{{"orderId", ""}}.dump());
            return Value();
        }
        const std::string order = orders().create(product, price);
        answerLater(delay(), "startNewOrderCallback", json{{"orderId", order}}.dump());
        if (kind == "success") {
            paySuccess(2 * delay(), order, product, price);
        } else if (kind == "otherOrder") {
            orders().setState(order, "failed");
            paySuccess(2 * delay(), orders().create(product, price), product, price);
        } else if (kind == "failure" || kind == "cancel") {
            orders().setState(order, "failed");
            const std::string text = kind == "failure" ? p.value("errorMsg", "支付失败")
                                                       : p.value("cancelMsg", "取消支付");
            answerLater(2 * delay(), "payFailedCallback",
                        json{{"orderId", order}, {"errorMsg", text}}.dump());
        } else if (kind == "timeout" && outcome.contains("lateSeconds")) {
            paySuccess(outcome.value("lateSeconds", 0.0), order, product, price);
        }
        return Value();
    };
    s["getFailedOrdersByPlatStatic"] = [this](const Args&) {
        answerLater(delay(), "getFailedOrdersByPlatCallback", orders().failedList().dump());
        return Value();
    };
    s["getFixOrdersByPlatStatic"] = [this](const Args&) {
        orders().addFixOrders(profile_["purchase"].value("fixOrders", json::array()));
        answerLater(delay(), "getFixOrdersByPlatCallback", orders().fixList().dump());
        return Value();
    };
    s["buySuccessCallBackFormUserStatic"] = [this](const Args& a) {
        if (!orders().confirm(textAt(a, 0)))
            eng::log::info("Simulated device: confirmation of an unknown order ", textAt(a, 0));
        return Value();
    };
    s["fixOrderResultByPlatStatic"] = [this](const Args& a) {
        if (!orders().confirm(textAt(a, 0)))
            eng::log::info("Simulated device: fix result of an unknown order ", textAt(a, 0));
        return Value();
    };
    s["hasUnFinishOrderStatic"] = [this](const Args&) {
        return Value(!orders().failedList().empty());
    };
    s["getProductInfoStatic"] = [this](const Args& a) {
        const std::string sku = textAt(a, 0);
        for (const auto& row : profile_["purchase"].value("products", json::array()))
            if (row.is_object() && row.value("sku", "") == sku) return Value(row.dump());
        return Value(std::string());
    };
}

}  // namespace plat
