// IapManager: the purchase component of the SDK root, the one door between the registered
// purchase procedure and the native store. It forwards the procedure's requests (three-way
// rule, dispatch.h), hands the native answers to the procedure, polls the procedure's
// unfinished orders every frame and says whether purchases are offered at all.
//
//   sdk::IapManager::Instance()->IapProcedure = &myProcedure;   // the procedure does this
//   sdk::IapManager::Instance()->NewOrderInfoByGameStatic("gold_100", "");
//
// Native answers (by name, one JSON text each): startNewOrderCallback {"orderId"},
// platSucceedCallback {"orderId","json"}, payFailedCallback {"orderId","errorMsg"},
// getFailedOrdersByPlatCallback and getFixOrdersByPlatCallback (an order list). Without a
// registered procedure they are logged and dropped. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "sdk/core/iap_ops.h"
#include "sdk/core/iap_types.h"

namespace sdk {

class IapAndroid {
public:
    SDK_IAP_OPS(SDK_BRIDGE_DECL)
};

class IapManager : public eng::Component {
    ENG_COMPONENT(IapManager)
public:
    static IapManager* Instance() { return instance_.get(); }

    // Not owned: a procedure clears itself here when it goes away.
    IapProcedureLink* IapProcedure = nullptr;
    IapKeyProcedureLink* IapImp = nullptr;

    // False with SDK use off; true without a call when the alternative SDK serves the
    // mini-game mode; else the native answer ("isSupportPayStatic").
    bool IsSupportPayStatic();
    SDK_IAP_OPS(SDK_MANAGER_DECL)
    int GetMarketType_Override() { return GetMarketTypeStatic(); }

    void LoadProductInfo_Override(const std::vector<std::string>* GameKey);
    ProductInfo GetProductInfo_Override(const std::string& GameKey);
    void CloseIapProcedure() { IapProcedure = nullptr; }
    bool ActiveIapProduct() const { return m_activeIapProduct; }

    // The native answers.
    void startNewOrderCallback(const std::string& data);
    void platSucceedCallback(const std::string& data);
    void payFailedCallback(const std::string& data);
    void getFailedOrdersByPlatCallback(const std::string& data);
    void getFixOrdersByPlatCallback(const std::string& data);

    // An order-list answer as records; a text that is not a JSON array gives none.
    static std::vector<PlatformOrder> DataParesOrders(const std::string& data);

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void OnOrderList(bool isFixOrders, const std::string& name, const std::string& data);

    bool m_activeIapProduct = true;
    static inline eng::Ref<IapManager> instance_;
};

}  // namespace sdk
