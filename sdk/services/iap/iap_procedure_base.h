// IapProcedureBase: a purchase procedure that sells by the store's product id. The game hands
// the goods over itself; each hook gets the order id and answers whether the goods were
// granted and saved with it.
#pragma once

#include <string>
#include <vector>

#include "sdk/services/iap/iap_procedure.h"

namespace sdk {

class IapProcedureBase : public IIap {
public:
    void RequestBuyProduct(const std::string& productID, bool, const std::string& ext, bool, bool) {
        StartBuyProduct(productID, ext);
    }
    bool CheckProductId(const std::string& GameKey, const std::string& productID);
    virtual std::string GetCurrProductId(const std::string& GameKey);

    bool DeliverBoughtProduct(const std::string& productID, const std::string& orderId) override {
        return SendProduct(productID, orderId);
    }
    std::vector<bool> DeliverFixOrders(const std::vector<OrderDelivery>& orders) override {
        return SendFixOrdersProduct(orders);
    }
    std::vector<bool> DeliverFailedOrders(const std::vector<OrderDelivery>& orders) override {
        return SendFailedOrdersProduct(orders);
    }

    virtual bool SendProduct(const std::string& productID, const std::string& orderId) = 0;
    virtual std::vector<bool> SendFixOrdersProduct(const std::vector<OrderDelivery>& orders) = 0;
    virtual std::vector<bool> SendFailedOrdersProduct(const std::vector<OrderDelivery>& orders) = 0;
};

}  // namespace sdk
