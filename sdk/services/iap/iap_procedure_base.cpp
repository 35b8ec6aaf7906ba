/*
 * Answers which store product id belongs to a game key by looking it up in the product table.
 */
#include "sdk/services/iap/iap_procedure_base.h"

#include "engine/core/log.h"
#include "framework/data/clog.h"

namespace sdk {

bool IapProcedureBase::CheckProductId(const std::string& GameKey, const std::string& productID) {
    // With no rows the answer is false without the log line that an unknown key gets.
    if (Products().Empty()) return false;
    if (const ProductData* row = FindProductByGameKey(GameKey)) return row->productID == productID;
    gf::CLog::IAPLog(eng::log::join("CheckProductId错误,未找到GameKey[", GameKey, "]"));
    return false;
}

std::string IapProcedureBase::GetCurrProductId(const std::string& GameKey) {
    if (Products().Empty()) return {};
    if (const ProductData* row = FindProductByGameKey(GameKey)) return row->productID;
    gf::CLog::IAPLog(eng::log::join("GetCurrProductId错误,未找到GameKey[", GameKey, "]"));
    return {};
}

}  // namespace sdk
