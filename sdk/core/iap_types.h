// The records the purchase manager and the purchase procedure pass between them, and what the
// manager asks of the registered procedure (IapProcedureLink; the procedure bases of the SDK
// services implement it).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace sdk {

// How bought goods reach the game: a purchase just completed, or an unfinished order later.
enum class CommdityChannel { Buy = 0, FixOrders = 1, FailedOrders = 2 };
const char* CommdityChannelName(CommdityChannel channel);

// One order of the native side's fix or failed list.
struct PlatformOrder {
    std::string orderId;         // "orderNo"
    std::string productID;       // "prodId"
    std::string orderStats;      // "platStatus"; "1" paid
    std::string clientStatus;    // "clientStatus"; "0" not yet delivered
    std::string msg;             // not in the list
    std::string orderSign;       // "orderSign"
    std::string platOrderNo;     // "platOrderNo"
    std::string productId;       // "productId"
    std::string productPrice;    // "productPrice"
    std::string platCreateTime;  // "platCreateTime"
};

// sku, title, description, price, priceCountry.
using ProductInfo = std::array<std::string, 5>;

class IapProcedureLink {
public:
    virtual ~IapProcedureLink() = default;
    virtual void PollPlatformOrders() = 0;
    virtual void SetCurrOrderId(const std::string& orderId) = 0;
    virtual void ResetBuyState() = 0;
    virtual void OnOrderResult(const std::string& orderId, const std::string& json) = 0;
    virtual void FailPurchase(const std::string& orderId, const std::string& errorMsg) = 0;
    virtual void ProcessPlatformOrders(bool isFixOrders, std::vector<PlatformOrder> orders) = 0;
    virtual void LoadProductInfo(const std::vector<std::string>* GameKey) = 0;
    virtual ProductInfo GetProductInfo(const std::string& GameKey) = 0;
};

// What a procedure that sells by the game's keys adds (the buy button uses it).
class IapKeyProcedureLink {
public:
    virtual ~IapKeyProcedureLink() = default;
    virtual void RequestBuyProduct(const std::string& GameKey, const std::string& ext, bool a,
                                   bool b) = 0;
    virtual void ReportPayShow(const std::vector<std::string>* GameKey) = 0;
};

}  // namespace sdk
