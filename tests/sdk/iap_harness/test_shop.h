// A purchase procedure as a game would derive it, for the purchase tests and the kill harness:
// goods in a data manager whose one record holds the goods and the granted order ids, saved in
// one atomic write before the store is told.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/datamgr/data_manager_base.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "sdk/services/iap/iap_new_procedure_base.h"

namespace shop {

// Supplies a small shop on top of IapNewProcedureBase: a product table, a persistent record of
// goods, and overrides that grant, remember and report. A purchase passes through OnOrderResult,
// ReceiveConsumableCommodity and ProductBuyOver, and the point hook fires in each, so that a
// caller can stop the process between two steps. The interface overrides show nothing; they record
// what was asked for in public fields. UseDataFolder belongs before the construction of a
// TestShop, because the constructor already reads the saved record.
inline constexpr const char* kProducts = R"(<Products ProductKey="shop">
  <Product GameKey="gold_100" productID="com.milktea.gold100" productType="1" GameName="milktea"/>
  <Product GameKey="gold_500" productID="com.milktea.gold500" productType="1" GameName="milktea"/>
  <Product GameKey="noads" productID="com.milktea.noads" productType="2" GameName="milktea"/>
</Products>)";

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Counts and order ids travel in one value, so that a save cannot store a grant without the id
// that marks it as done.
struct Goods {
    std::map<std::string, int> count;  // by GameKey
    std::vector<std::string> granted;  // order ids
    int total() const {
        int n = 0;
        for (const auto& [k, v] : count) n += v;
        return n;
    }
    std::string ToJson() const {
        return nlohmann::json{{"count", count}, {"granted", granted}}.dump();
    }
    // Tolerates damaged text: parsing without exceptions yields a non-object, and the result is an
    // empty record. Entries of the wrong type are skipped one by one, so
    // {"count":{"gold_100":2,"noads":"x"}} gives a total of 2. A missing key reads as null and
    // fails the type tests below.
    static Goods FromJson(const std::string& text) {
        Goods g;
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_object()) return g;
        if (j["count"].is_object())
            for (auto& [k, v] : j["count"].items())
                if (v.is_number_integer()) g.count[k] = v.get<int>();
        if (j["granted"].is_array())
            for (auto& id : j["granted"])
                if (id.is_string()) g.granted.push_back(id.get<std::string>());
        return g;
    }
};

class GoodsManager : public gf::DataManagerBase {
public:
    std::string DataKey() const override { return "ShopGoods"; }
    void OnInit() override { goods = Goods::FromJson(ReadLocalData()); }
    void OnSave() override { SaveLocalData(goods.ToJson()); }
    void OnRelease() override {}
    Goods goods;
};

class TestShop : public sdk::IapNewProcedureBase {
public:
    TestShop() { store.OnInit(); }

    bool ReceiveConsumableCommodity(sdk::CommdityChannel channel,
                                    const std::vector<std::string>& keys,
                                    const std::string& orderId) override {
        // Refuses before anything changes, so the order stays ungranted in memory and on disk.
        if (failSaves || gf::DataManagerPool::IsSaveDisabled()) return false;
        // Works on a copy, and store.goods takes it over only after the save succeeded; a failed
        // write therefore leaves memory equal to the old record. A key listed twice counts twice.
        // An empty order id is not recorded, so such a grant cannot be recognised later.
        Goods next = store.goods;
        for (const auto& k : keys) ++next.count[k];
        if (!orderId.empty()) next.granted.push_back(orderId);
        if (!store.SaveLocalData(next.ToJson())) return false;
        store.goods = std::move(next);
        channels.push_back(channel);
        // The record is already on disk here, but the caller has not yet received true. A process
        // killed at this point finds the order id again at its next start.
        if (point) point(channel == sdk::CommdityChannel::FixOrders ? "fix-granted" : "granted");
        return true;
    }
    // Searches the ids loaded from disk and those added since. The grant method does no such
    // lookup itself.
    bool IsOrderGranted(const std::string& orderId) override {
        const auto& g = store.goods.granted;
        return std::find(g.begin(), g.end(), orderId) != g.end();
    }
    void OnOrderResult(const std::string& orderId, const std::string& json) override {
        // Fires before the base class handles the result, so a stop here leaves the order paid but
        // not granted. Results for orders other than the current one pass without the hook.
        if (point && orderId == currOrderId && !orderId.empty()) point("paid");
        IapNewProcedureBase::OnOrderResult(orderId, json);
    }
    // Records failures as well; a caller waiting for the end of a purchase can watch the list
    // grow. The hook fires on success only.
    void ProductBuyOver(bool success) override {
        buyOver.push_back(success);
        if (point && success) point("confirmed");
    }
    void SendOrderServer(const std::vector<sdk::ServerOrderInfo>& orders) override {
        serverOrders.insert(serverOrders.end(), orders.begin(), orders.end());
    }
    void ShowUnFinishOrderTips(std::function<void(int)>) override {}
    void ShowWaitLodingUI() override {
        masked = true;
        ++masksShown;
    }
    void CloseWaitLodingUI() override { masked = false; }

    // Keeps the two callbacks so that a test can press either button later. A newer prompt
    // replaces them, while the texts accumulate.
    void ShowTimeOutTips(const std::string& text, std::function<void()> onContinue,
                         std::function<void()> onCancel) override {
        prompts.push_back(text);
        promptContinue = std::move(onContinue);
        promptCancel = std::move(onCancel);
    }
    std::vector<std::string> prompts;
    std::function<void()> promptContinue, promptCancel;

    // Test access to the recovery clocks.
    double lastFix() const { return lastFixOrdersTime; }
    double lastFailed() const { return lastFailedOrdersTime; }

    GoodsManager store;
    bool failSaves = false;
    bool masked = false;
    int masksShown = 0;
    std::vector<bool> buyOver;
    std::vector<sdk::CommdityChannel> channels;
    std::vector<sdk::ServerOrderInfo> serverOrders;
    // Called at the kill points: "paid", "granted", "fix-granted", "confirmed".
    std::function<void(const char*)> point;
};

// The data managers' files go under folder.
inline void UseDataFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // The lambdas capture the folder by value because they run after this function has returned.
    // disableSaving sets the flag that ReceiveConsumableCommodity checks before granting.
    gf::FileCipher::SetLocalData({
        .dataFolder = [folder](bool) { return folder; },
        .clearFolders = [folder] { return std::vector<std::filesystem::path>{folder}; },
        .disableSaving = [] { gf::DataManagerPool::SetSaveDisabled(true); },
    });
}

}  // namespace shop
