// The purchase operations that reach the SDK, one entry each (format: op_table.h).
// NC entries: the purchase manager writes its own body (its "调用代理层..." line after the call).
#pragma once

#include <string>

#include "sdk/core/op_table.h"
#include "sdk/core/value_text.h"

#define SDK_IAP_OPS(X)                                                                             \
    X(NC, bool, HasUnFinishOrderStatic, (const std::string& productID), (productID),               \
      GameActHelper, "hasUnFinishOrderStatic", LOG)                                                \
    X(NC, void, NewOrderInfoByGameStatic, (const std::string& productID, const std::string& ext),  \
      (productID, ext), GameActHelper, "newOrderInfoByGameStatic", LOG)                            \
    X(NC, void, BuySuccessCallBackFormUserStatic, (const std::string& orderId), (orderId),         \
      GameActHelper, "buySuccessCallBackFormUserStatic", LOG)                                      \
    X(N, void, GetFailedOrdersByPlatStatic, (), (), GameActHelper, "getFailedOrdersByPlatStatic",  \
      QUIET)                                                                                       \
    X(N, void, GetFixOrdersByPlatStatic, (), (), GameActHelper, "getFixOrdersByPlatStatic", QUIET) \
    X(NC, void, FixOrderResultByPlatStatic,                                                        \
      (const std::string& orderId, const std::string& orderStats, const std::string& msg),         \
      (orderId, orderStats, msg), GameActHelper, "fixOrderResultByPlatStatic", LOG)                \
    X(NC, int, GetZhifuCheckIntervalStatic, (), (), GameActHelper, "getZhifuCheckIntervalStatic",  \
      LOG)                                                                                         \
    X(N, int, GetMarketTypeStatic, (), (), PayManagerTemplate, "getMarketTypeStatic", LOG)         \
    X(N, void, LoadProductInfoStatic, (const std::string& skus), (skus), PayManagerTemplate,       \
      "loadProductInfoStatic", LOG)                                                                \
    X(N, OptString, GetProductInfoStatic, (const std::string& skus), (skus), PayManagerTemplate,   \
      "getProductInfoStatic", LOG)
