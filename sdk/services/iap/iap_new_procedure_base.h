// IapNewProcedureBase: a purchase procedure that sells by the game's own keys (GameKey) and
// hands bought goods to the game per delivery channel.
//
//   class Shop : public sdk::IapNewProcedureBase {
//       bool ReceiveConsumableCommodity(sdk::CommdityChannel channel,
//                                       const std::vector<std::string>& keys,
//                                       const std::string& orderId) override {
//           goods.gold += 100 * keys.size();
//           goods.granted.push_back(orderId);      // in the same record as the goods
//           return goodsManager.Save(goods);       // one write; false when it did not hold
//       }
//       bool IsOrderGranted(const std::string& orderId) override { return goods.has(orderId); }
//       ...
//   };
//   shop.InitIap(true, false);
//   shop.RequestBuyProduct("gold_100", "", false, false);
#pragma once

#include <string>
#include <vector>

#include "sdk/services/iap/iap_procedure.h"

namespace sdk {

class IapNewProcedureBase : public IIap, public IapKeyProcedureLink {
public:
    ~IapNewProcedureBase() override;

    void RequestBuyProduct(const std::string& GameKey, const std::string& ext, bool a,
                           bool b) override;
    void ReportPayShow(const std::vector<std::string>* GameKey) override {
        IIap::ReportPayShow(GameKey);
    }

    bool DeliverBoughtProduct(const std::string& productID, const std::string& orderId) override {
        return DeliverProduct(productID, CommdityChannel::Buy, orderId);
    }
    std::vector<bool> DeliverFixOrders(const std::vector<OrderDelivery>& orders) override {
        return DeliverProducts(orders, CommdityChannel::FixOrders);
    }
    std::vector<bool> DeliverFailedOrders(const std::vector<OrderDelivery>& orders) override {
        return DeliverProducts(orders, CommdityChannel::FailedOrders);
    }
    void InitOver() override;

    // The game grants the goods of the keys and saves them with the order id in one write;
    // true when the save held.
    virtual bool ReceiveConsumableCommodity(CommdityChannel channel,
                                            const std::vector<std::string>& GameKey,
                                            const std::string& orderId) = 0;
    bool IsOrderGranted(const std::string& orderId) override = 0;

protected:
    bool DeliverProduct(const std::string& productID, CommdityChannel channel,
                        const std::string& orderId);
    std::vector<bool> DeliverProducts(const std::vector<OrderDelivery>& orders,
                                      CommdityChannel channel);
};

}  // namespace sdk
