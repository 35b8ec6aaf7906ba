/*
 * Carries a purchase from the product table to the confirmed order. InitIap starts a routine that
 * loads the table and ends in InitOver; only then can StartBuyProduct place an order, show the
 * waiting mask and start the timeout. The answer comes in through OnOrderResult, or through
 * ReceiveServerBuyResult when a server checks the order, and CompletePurchase closes it.
 * currProductID and currOrderId describe the one purchase in flight. Without a server, goods are
 * delivered before the order is confirmed, so a failed delivery leaves it unconfirmed.
 */
#include "sdk/services/iap/iap_procedure.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/web/web.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/media/lang/game_frame_lang.h"
#include "framework/ui/widgets/confirm_tips.h"
#include "sdk/core/iap_manager.h"
#include "sdk/core/sdk_tool_manager.h"
#include "sdk/core/util.h"
#include "sdk/services/report/report_manager.h"

namespace sdk {
namespace {

// Used for the purchase timeout, which must go on while the game is paused by its time scale; the
// order lists are timed with gameNow instead.
double unscaledNow() {
    return eng::time().unscaledTime;
}
double gameNow() {
    return eng::time().time;
}

void Toast(const std::string& text) {
    if (auto* tools = SDKToolManager::Instance()) tools->ShowToast(text);
}

}  // namespace

ServerOrderInfo::ServerOrderInfo() : gameId(std::to_string(gf::AppSetting::GameId)) {
    if (auto* iap = IapManager::Instance()) gameChannel = iap->GetMarketType_Override();
    eng::log::info("GameId=", gameId);
    eng::log::info("gameId=", gameId);
}

IIap::~IIap() {
    // The table routine must not come back to a procedure that is gone.
    if (loadingTable_) gf::UpdateManager::StopRoutine(tableLoad_);
    // The binding has to name the same object and method as the one in InitIap, or the dispatcher
    // would keep calling a destroyed procedure.
    if (listening_)
        gf::MsgDispatcher::RemoveEventListener(
            "MineGameExitLogic",
            gf::MsgDispatcher::EventHandler::Bind(this, &IIap::OnGameExitLogic));
    // A newer procedure may have taken the slot, so it is cleared only while it still points here.
    if (auto* iap = IapManager::Instance(); iap && iap->IapProcedure == this)
        iap->IapProcedure = nullptr;
}

int IIap::PriceInCents(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    double value = std::strtod(begin, &end);
    // The whole text must be a finite number, otherwise the price is 0: "0.99 USD" stops at the
    // space and gives 0, as does an empty text.
    if (end == begin || *end != '\0' || !std::isfinite(value)) return 0;
    // Rounding matters because 19.99 * 100 comes out slightly below 1999 in floating point, and a
    // plain cast would give 1998.
    return static_cast<int>(std::lround(value * 100));
}

// ---- Initialisation ---------------------------------------------------------------------

void IIap::InitIap(bool useCommonLoading, bool second) {
    // InitIap may be called again: the listener is added once, while a table load still running is
    // stopped and replaced.
    if (!listening_) {
        gf::MsgDispatcher::AddEventListener(
            "MineGameExitLogic",
            gf::MsgDispatcher::EventHandler::Bind(this, &IIap::OnGameExitLogic));
        listening_ = true;
    }
    auto* iap = IapManager::Instance();
    isPaySupported = iap && iap->IsSupportPayStatic();
    if (loadingTable_) gf::UpdateManager::StopRoutine(tableLoad_);
    // Set before the routine starts, so that a routine finishing at once would not have its false
    // overwritten.
    loadingTable_ = true;
    tableLoad_ = gf::UpdateManager::StartRoutine(ProductTableLoadRoutine());
    useCommonLoadingUI = useCommonLoading;
    second_ = second;
}

eng::Routine IIap::ProductTableLoadRoutine() {
    std::string path = (eng::app().streamingAssetsPath() / "ProductConfigs.xml").string();
    gf::CLog::IAPLog(eng::log::join("加载商品配置表=", path));
    auto op = eng::web::send({.url = path});
    co_await eng::wait::op(op);
    // Cleared before the table is handled, so an InitIap called from within InitOver would not try
    // to stop the routine it is running in.
    loadingTable_ = false;
    const auto& response = op->response();
    if (!response.ok()) {
        // A failed read takes the same path with no bytes, so isInitialized is still set and
        // InitOver still runs.
        OnProductTableLoaded(std::nullopt);
        gf::CLog::Error(eng::log::join("加载商品配置表发生错误=", response.error));
        Toast("商品表读取错误，请添加正确的商品表");
        co_return;
    }
    OnProductTableLoaded(std::vector<std::uint8_t>(response.body.begin(), response.body.end()));
}

void IIap::OnProductTableLoaded(const std::optional<std::vector<std::uint8_t>>& bytes) {
    productKey = LoadProductTableFromXml(bytes, dicProductConfigs);
    // Both lists are asked for at the first poll.
    lastFixOrdersTime = gameNow() - UpdateFixOrdersTimes;
    lastFailedOrdersTime = gameNow() - UpdateFailedOrdersTimes;
    isInitialized = true;
    if (auto* iap = IapManager::Instance()) iap->IapProcedure = this;
    gf::CLog::IAPLog("IAP:内购初始化完成");
    // InitOver is virtual and comes last, so an override finds the table, isInitialized and
    // IapProcedure already in place.
    InitOver();
}

void IIap::InitOver() {
    std::string skus;
    const auto& rows = dicProductConfigs.Rows();
    // Joins the ids with colons and puts none before the first: "a", "b" and "c" become "a:b:c".
    for (std::size_t i = 0; i < rows.size(); ++i) skus += (i ? ":" : "") + rows[i].productID;
    if (auto* iap = IapManager::Instance()) iap->LoadProductInfoStatic(skus);
}

// Buying and polling stop until a table is loaded again. Row pointers from the Find methods must
// not be kept across this call.
void IIap::ResetProductTable() {
    isInitialized = false;
    dicProductConfigs.Clear();
}

// ---- Lookups ----------------------------------------------------------------------------

const ProductData* IIap::FindProductByGameKey(const std::string& GameKey) const {
    return dicProductConfigs.FindByGameKey(GameKey);
}

const ProductData* IIap::FindProductByProductId(const std::string& productID) const {
    // The game name narrows the search only in a collection; a null pointer means the product id
    // alone decides.
    const std::string* game =
        gf::AppSetting::IsGameColletion ? &gf::AppSetting::MineGameName() : nullptr;
    return dicProductConfigs.FindByProductId(productID, game);
}

// ---- Buying -----------------------------------------------------------------------------

void IIap::StartBuyProduct(const std::string& productID, const std::string& ext) {
    gf::CLog::IAPLog(eng::log::join("IAP:RequestBuyProduct：productID=[", productID, "]"));
    // A request refused here shows no mask and does not reach ProductBuyOver.
    if (!isPaySupported || !isInitialized) return;
    gf::CLog::IAPLog(eng::log::join("IAP:StartBuyProduct:productID[", productID, "]"));
    currProductID = productID;
    if (auto* iap = IapManager::Instance()) iap->HasUnFinishOrderStatic(productID);
    PlaceOrder(currProductID, ext);
}

void IIap::PlaceOrder(const std::string& productID, const std::string& ext) {
    gf::CLog::IAPLog(eng::log::join("IAP:BugProduct:productID[", productID, "]"));
    if (productID.empty()) return;
    // The mask and the timeout are in place before the order is requested, so an answer arriving
    // during the call would find them there to close.
    ShowWaiting();
    if (auto* iap = IapManager::Instance()) iap->NewOrderInfoByGameStatic(productID, ext);
}

void IIap::ShowWaiting() {
    if (useCommonLoadingUI)
        gf::ConfirmTips::ShowLoadingUI();
    else
        ShowWaitLodingUI();
    StartTimeoutWatch();
}

// Also run when the player chooses to go on waiting: it grants a full new period and leaves the
// mask as it is.
void IIap::StartTimeoutWatch() {
    isCheckingTimeout = true;
    timeoutStartTime = unscaledNow();
    eng::log::info("开始检测超时：", "True");
    eng::log::info("weekTime：", timeoutStartTime);
}

void IIap::CloseWaiting() {
    // Picks the mask by the same flag as ShowWaiting, so the flag must not change while a purchase
    // is waiting.
    if (useCommonLoadingUI)
        gf::ConfirmTips::CloseLoadingUI();
    else
        CloseWaitLodingUI();
    isCheckingTimeout = false;
    // The timeout question may still be open when the answer arrives, and it would make no sense
    // once the wait is over.
    gf::ConfirmTips::CloseConfirm();
}

void IIap::CheckBuyTimeout() {
    if (!isCheckingTimeout || unscaledNow() - timeoutStartTime < kBuyTimeoutSeconds) return;
    // Cleared before the question is shown, so later polls do not ask again; StartTimeoutWatch
    // sets it once more if the player goes on waiting.
    isCheckingTimeout = false;
    ShowTimeOutTips(
        gf::GameFrameLang::Get(gf::GameFrameLangKey::TimeOutTipes),
        [this] { StartTimeoutWatch(); },  // continue waiting: the mask stays
        [this] { CloseWaiting(); });      // stop waiting: the order is kept
}

void IIap::ShowTimeOutTips(const std::string& text, std::function<void()> onContinue,
                           std::function<void()> onCancel) {
    gf::ConfirmTips::ShowConfirm(text, std::move(onContinue), std::move(onCancel));
}

// Drops the purchase in flight without calling ProductBuyOver. A late answer for it then fails the
// id check in OnOrderResult, because currOrderId is empty.
void IIap::ResetBuyState() {
    CloseWaiting();
    currProductID.clear();
    currOrderId.clear();
}

void IIap::OnOrderResult(const std::string& orderId, const std::string& json) {
    // An answer for another order is ignored and leaves the mask and the current purchase alone.
    // The test for empty is needed because currOrderId is empty when nothing is in flight, and two
    // empty ids would match.
    if (orderId.empty() || orderId != currOrderId) {
        eng::log::info("订单号异常:orderId=[", orderId, "]  currOrderId=[", currOrderId, "]");
        return;
    }
    if (IsUserServer) {
        ServerOrderInfo order;
        std::string price;
        if (!json.empty()) {
            AnswerData d = Util::DataParse(json);
            order.orderSign = d.Text("orderSign");
            order.platOrderNo = d.Text("pltOrderNum");
            order.productId = d.Text("productId");
            order.platCreateTime = d.Text("createTime");
            price = d.Text("productPrice");
        }
        if (order.productId != currProductID)
            eng::log::warning("商品ID不一致 SDKproductId[", order.productId, "] currProductID[",
                              currProductID, "]");
        order.productPrice = PriceInCents(price);
        order.orderNo = orderId;
        order.commdityChannel = static_cast<int>(CommdityChannel::Buy);
        // Nothing is delivered yet: the mask and the current ids stay until ReceiveServerBuyResult
        // brings the verdict.
        SendOrderServer({order});
        return;
    }
    CloseWaiting();
    // The granted check goes first, so an order granted earlier is still confirmed even if its
    // product has left the table. An unknown product ends the purchase as not successful and
    // leaves the order unconfirmed.
    if (!IsOrderGranted(orderId) && SetAsideUnknownProduct(orderId, currProductID)) {
        currProductID.clear();
        currOrderId.clear();
        ProductBuyOver(false);
        return;
    }
    // Confirmation depends on a true result here. On false CompletePurchase is not called, so the
    // store is not told that the goods arrived.
    if (DeliverOne({currProductID, orderId}, [this](const OrderDelivery& o) {
            return DeliverBoughtProduct(o.productID, o.orderId);
        }))
        CompletePurchase(orderId);
    else
        gf::CLog::Error(eng::log::join("发送道具失败:", currProductID));
}

void IIap::FailPurchase(const std::string& orderId, const std::string& errorMsg) {
    (void)orderId;
    (void)errorMsg;
    CloseWaiting();
    currProductID.clear();
    currOrderId.clear();
    ProductBuyOver(false);
}

void IIap::ReceiveServerBuyResult(const std::string& orderId, CommdityChannel channel, int result) {
    (void)channel;
    CloseWaiting();
    // Zero is the only success value. It leads straight to CompletePurchase, without
    // DeliverBoughtProduct on this path.
    if (result == 0)
        CompletePurchase(orderId);
    else
        gf::CLog::IAPLog("服务器验单失败，道具未发送");
}

void IIap::CompletePurchase(const std::string& orderId) {
    Toast(gf::GameFrameLang::Get(gf::GameFrameLangKey::IapBuySuc));
    if (auto* iap = IapManager::Instance()) iap->BuySuccessCallBackFormUserStatic(orderId);
    // The ids are cleared before ProductBuyOver, so a new purchase started from inside that
    // callback keeps its own.
    currProductID.clear();
    currOrderId.clear();
    ProductBuyOver(true);
}

// Returns true when the product is missing from the table, which tells the caller neither to
// deliver nor to confirm.
bool IIap::SetAsideUnknownProduct(const std::string& orderId, const std::string& productID) {
    if (FindProductByProductId(productID)) return false;
    // insert reports whether the id is new, so the error is logged once per order.
    // ProcessPlatformOrders then filters the id out of later lists.
    if (setAside_.insert(orderId).second)
        gf::CLog::Error(
            eng::log::join("IAP:商品表中没有该商品，订单保留，不发放也不确认：orderId=[", orderId,
                           "] productID=[", productID, "]"));
    return true;
}

bool IIap::DeliverOne(const OrderDelivery& order,
                      const std::function<bool(const OrderDelivery&)>& deliver) {
    // Returning true without calling deliver lets a repeated order be confirmed without giving the
    // goods twice. An empty id cannot be looked up, so it always goes to deliver.
    if (!order.orderId.empty() && IsOrderGranted(order.orderId)) {
        gf::CLog::IAPLog(eng::log::join("IAP:订单已发放，只确认：orderId=[", order.orderId, "]"));
        return true;
    }
    return deliver(order);
}

bool IIap::DeliverBoughtProduct(const std::string& productID, const std::string& orderId) {
    (void)productID;
    (void)orderId;
    // False means not delivered, so a procedure that does not override this never has an order
    // confirmed for goods it did not give.
    return false;
}

std::vector<bool> IIap::DeliverFixOrders(const std::vector<OrderDelivery>& orders) {
    // One false per order keeps the list matched by index with the orders and leaves them all
    // unconfirmed.
    return std::vector<bool>(orders.size(), false);
}

std::vector<bool> IIap::DeliverFailedOrders(const std::vector<OrderDelivery>& orders) {
    return std::vector<bool>(orders.size(), false);
}

// ---- Offers and product information ------------------------------------------------------

void IIap::ReportPayShow(const std::vector<std::string>* GameKey) {
    if (!GameKey) {
        gf::CLog::IAPLog("IAP:Payshow上报时，Gamekey集合为null");
        return;
    }
    std::vector<std::string> ids;
    for (const auto& key : *GameKey) {
        gf::CLog::IAPLog(eng::log::join("IAP:PayShow检查Gamekeys[", key, "]"));
        // A key missing from the table is logged and skipped; the other keys are still reported.
        if (const ProductData* row = FindProductByGameKey(key))
            ids.push_back(row->productID);
        else
            gf::CLog::IAPLog(
                eng::log::join("IAP:Payshow上报时,商品配置表未包含GameKey=[", key, "]"));
    }
    auto* reports = ReportManager::Instance();
    std::vector<std::shared_ptr<records::pay_show>> rows;
    for (const auto& id : ids) {
        gf::CLog::IAPLog(eng::log::join("IAP:准备上报[", id, "]"));
        if (!reports) continue;
        auto rec = reports->GetNewReportJsonData<records::pay_show>(true, true);
        rec->sku = id;
        rows.push_back(rec);
    }
    if (reports) reports->NewReportPayShow(&rows);
}

void IIap::LoadProductInfo(const std::vector<std::string>* GameKey) {
    if (!GameKey) {
        gf::CLog::Warning("查询商品信息错误，ProductKey为null");
        return;
    }
    if (!isInitialized) {
        gf::CLog::Error("请先初始化内购");
        return;
    }
    std::string skus;
    for (std::size_t i = 0; i < GameKey->size(); ++i) {
        if (i) skus += ":";
        if (const ProductData* row = FindProductByGameKey((*GameKey)[i]))
            skus += row->productID;
        else
            gf::CLog::Warning(eng::log::join("对应的GameKey[", (*GameKey)[i], "]未找到商品ID"));
    }
    if (auto* iap = IapManager::Instance()) iap->LoadProductInfoStatic(skus);
}

// Each failure gives an empty result instead of an error: no initialisation, an unknown key, no
// text from the manager, or text that cannot be parsed.
ProductInfo IIap::GetProductInfo(const std::string& GameKey) {
    if (!isInitialized) {
        gf::CLog::Error("请先初始化内购");
        return {};
    }
    const ProductData* row = FindProductByGameKey(GameKey);
    if (!row) {
        gf::CLog::Warning(eng::log::join("对应的GameKey[", GameKey, "]未找到商品ID"));
        return {};
    }
    auto* iap = IapManager::Instance();
    OptString text = iap ? iap->GetProductInfoStatic(row->productID) : OptString();
    if (!text || text->empty()) return {};
    AnswerData d = Util::DataParse(*text);
    if (d.IsNull()) {
        gf::CLog::Warning("商品信息解析失败");
        return {};
    }
    std::string country = d.Text("priceCountryApiType");
    if (country.empty()) country = d.Text("priceCountryApiCode");
    // IAPButton reads a ProductInfo by position in this same order, from the sku at 0 to the
    // currency at 4, so the two must change together.
    return {d.Text("sku"), d.Text("title"), d.Text("description"), d.Text("price"), country};
}

}  // namespace sdk
