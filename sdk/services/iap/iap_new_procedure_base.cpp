/*
 * Translates between the game's keys and the store's product ids on both sides of a purchase.
 * RequestBuyProduct turns a key into a product id before ordering, and DeliverProduct turns the id
 * of a paid order back into a key for the game. The result of a delivery decides in IIap whether
 * the order is confirmed, so true has to mean that the goods are saved.
 */
#include "sdk/services/iap/iap_new_procedure_base.h"

#include "engine/core/log.h"
#include "framework/data/clog.h"
#include "sdk/core/iap_manager.h"
#include "sdk/services/report/report_manager.h"

namespace sdk {

IapNewProcedureBase::~IapNewProcedureBase() {
    // Another procedure may have registered itself since, and its pointer must survive this
    // destructor.
    if (auto* iap = IapManager::Instance(); iap && iap->IapImp == this) iap->IapImp = nullptr;
}

void IapNewProcedureBase::RequestBuyProduct(const std::string& GameKey, const std::string& ext,
                                            bool, bool) {
    const ProductData* row = FindProductByGameKey(GameKey);
    if (!row) {
        gf::CLog::IAPLog(
            eng::log::join("IAP:请检查商品配置表，商品配置表未包含GameKey=[", GameKey, "]"));
        return;
    }
    const std::string productID = row->productID;
    if (auto* reports = ReportManager::Instance()) reports->NewReoirtPayClick_WebGL(productID);
    StartBuyProduct(productID, ext);
}

void IapNewProcedureBase::InitOver() {
    IIap::InitOver();
    if (auto* iap = IapManager::Instance()) iap->IapImp = this;
}

bool IapNewProcedureBase::DeliverProduct(const std::string& productID, CommdityChannel channel,
                                         const std::string& orderId) {
    if (productID.empty()) {
        gf::CLog::IAPLog(eng::log::join("IAP:异常。productID为空 commdityChannel=[",
                                        CommdityChannelName(channel), "]"));
        return false;
    }
    const ProductData* row = FindProductByProductId(productID);
    if (!row) {
        gf::CLog::IAPLog(eng::log::join("IAP:购买失败。请检查内购配置表，productID=[", productID,
                                        "] 未找到相应的Gameky commdityChannel=[",
                                        CommdityChannelName(channel), "]"));
        return false;
    }
    gf::CLog::IAPLog(eng::log::join("IAP:获得商品,productID=[", productID, "] productData=[",
                                    row->ToString(), "]"));
    gf::CLog::IAPLog(
        eng::log::join("IAP: productType:", row->productType, " GameKey:", row->GameKey));
    // Only consumables go through ReceiveConsumableCommodity; for them the game's own save result
    // is returned.
    if (row->productType == IapDefine::Consumable)
        return ReceiveConsumableCommodity(channel, {row->GameKey}, orderId);
    return true;
}

std::vector<bool> IapNewProcedureBase::DeliverProducts(const std::vector<OrderDelivery>& orders,
                                                       CommdityChannel channel) {
    std::vector<bool> results;
    // One result is added per order, in the same order, because the caller matches them by index.
    // A failed delivery does not stop the ones after it.
    for (const auto& o : orders) results.push_back(DeliverProduct(o.productID, channel, o.orderId));
    return results;
}

}  // namespace sdk
