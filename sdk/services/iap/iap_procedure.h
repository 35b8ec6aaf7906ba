// IIap: the whole purchase flow a game's purchase procedure derives (through
// IapNewProcedureBase or IapProcedureBase): it loads the product table, registers with the
// purchase manager, runs one purchase from the buy request to the delivery, covers the screen
// with a waiting mask guarded by a 30-second time-out prompt (unscaled time), reports offers,
// reads the store's product information and recovers unfinished orders (fix and failed lists,
// polled on the game clock).
//
// No order is lost or granted twice across a kill: every delivery carries its order id, the
// game saves the goods together with the granted id in one write (its hook answers whether the
// save held), and only then is the native side told. An order already granted that comes back
// (in a list or a late answer) is only confirmed; an order whose delivery failed is not
// confirmed, so it comes back. An order of a product missing from the table is not granted
// nor confirmed either, but said once and then left alone for the run.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "framework/kernel/core/args.h"
#include "sdk/core/iap_types.h"
#include "sdk/services/iap/product_table.h"

namespace sdk {

// The order record a game's order server gets.
struct ServerOrderInfo {
    ServerOrderInfo();
    std::string orderNo;
    std::string orderSign;
    std::string gameId;
    int gameChannel = 0;
    std::string platOrderNo;
    std::string platCreateTime;
    std::string productId;
    int productPrice = 0;
    int commdityChannel = 0;
};

// One order handed to a delivery hook.
struct OrderDelivery {
    std::string productID;
    std::string orderId;
};

class IIap : public IapProcedureLink {
public:
    static constexpr float kBuyTimeoutSeconds = 30;

    IIap() = default;
    ~IIap() override;
    IIap(const IIap&) = delete;
    IIap& operator=(const IIap&) = delete;

    bool IsUserServer = false;

    // Slot order of the original hooks.
    virtual void InitIap(bool useCommonLoadingUI, bool second);
    virtual void SendOrderServer(const std::vector<ServerOrderInfo>& orders) { (void)orders; }
    // Hands over the goods of one order; true only when they are granted and saved.
    virtual bool DeliverBoughtProduct(const std::string& productID, const std::string& orderId);
    virtual void ProductBuyOver(bool success) { (void)success; }
    void PollPlatformOrders() override;
    // One result per order, true when its goods are granted and saved.
    virtual std::vector<bool> DeliverFixOrders(const std::vector<OrderDelivery>& orders);
    virtual std::vector<bool> DeliverFailedOrders(const std::vector<OrderDelivery>& orders);
    virtual void ShowUnFinishOrderTips(std::function<void(int)> callback) = 0;
    virtual void ShowWaitLodingUI() = 0;
    virtual void CloseWaitLodingUI() = 0;
    virtual void InitOver();
    // Whether the goods of this order were granted already (the game's goods record keeps
    // the granted ids). A granted order is confirmed without a second grant.
    virtual bool IsOrderGranted(const std::string& orderId) {
        (void)orderId;
        return false;
    }

    void ReceiveServerBuyResult(const std::string& orderId, CommdityChannel channel, int result);
    void ReportPayShow(const std::vector<std::string>* GameKey);
    void LoadProductInfo(const std::vector<std::string>* GameKey) override;
    ProductInfo GetProductInfo(const std::string& GameKey) override;

    // Native answers, through the purchase manager.
    void SetCurrOrderId(const std::string& orderId) override { currOrderId = orderId; }
    void ResetBuyState() override;
    void OnOrderResult(const std::string& orderId, const std::string& json) override;
    void FailPurchase(const std::string& orderId, const std::string& errorMsg) override;
    void ProcessPlatformOrders(bool isFixOrders, std::vector<PlatformOrder> orders) override;

    // The table file's bytes arrived (nullopt: it could not be read).
    void OnProductTableLoaded(const std::optional<std::vector<std::uint8_t>>& bytes);

    // True while the product table file is being read.
    bool IsLoadingTable() const { return loadingTable_; }

    // State, for the game and for inspection.
    bool isPaySupported = true;
    std::string currProductID;
    bool isInitialized = false;
    bool useCommonLoadingUI = false;
    std::string productKey;
    std::string currOrderId;
    bool isCheckingTimeout = false;
    double timeoutStartTime = 0;
    const ProductTable& Products() const { return dicProductConfigs; }

    const ProductData* FindProductByGameKey(const std::string& GameKey) const;
    const ProductData* FindProductByProductId(const std::string& productID) const;

    // Text as a price in hundredths, rounded; 0 when it is not a number.
    static int PriceInCents(const std::string& text);

protected:
    void StartBuyProduct(const std::string& productID, const std::string& ext);
    void PlaceOrder(const std::string& productID, const std::string& ext);
    void ShowWaiting();
    void CloseWaiting();
    void StartTimeoutWatch();
    void CheckBuyTimeout();
    void CompletePurchase(const std::string& orderId);
    // The time-out prompt: the framework's confirm dialog unless the game shows its own.
    virtual void ShowTimeOutTips(const std::string& text, std::function<void()> onContinue,
                                 std::function<void()> onCancel);

    ProductTable dicProductConfigs;
    float UpdateFixOrdersTimes = 30;
    float UpdateFailedOrdersTimes = 5;
    double lastFixOrdersTime = 0;
    double lastFailedOrdersTime = 0;

private:
    eng::Routine ProductTableLoadRoutine();
    void OnGameExitLogic(const gf::Args&) { ResetProductTable(); }
    void ResetProductTable();
    bool DeliverOne(const OrderDelivery& order,
                    const std::function<bool(const OrderDelivery&)>& deliver);
    // An order of a product the table lacks cannot be delivered by this version: it is said
    // once, kept open with the native side (a later version that sells the product delivers
    // it) and left alone for the rest of the run. True when the order was set aside.
    bool SetAsideUnknownProduct(const std::string& orderId, const std::string& productID);
    std::set<std::string> setAside_;
    eng::RoutineHandle tableLoad_;
    bool second_ = false;
    bool listening_ = false;
    bool loadingTable_ = false;
};

}  // namespace sdk
