// A purchase procedure (the test shop) on the simulated store, initialised with the shop's
// product table; frames step 0.1 s.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>

#include "framework/data/clog.h"
#include "platform/device/purchase_orders.h"
#include "sdk/core/iap_manager.h"
#include "tests/framework/data/log_capture.h"
#include "tests/sdk/iap_harness/test_shop.h"
#include "tests/sdk/services/services_fixture.h"

class IapTest : public ServicesTest {
protected:
    IapTest() {
        gf::CLog::ActiveLogTag(gf::kDefaultLogTags);
        gf::CLog::SetIsShowLog(true);
        shop::UseDataFolder(dir() / "data");
        device->patchProfile({{"values", {{"isSupportPayStatic", true}}}});
        iap = sdk::IapManager::Instance();
    }
    ~IapTest() override {
        shopPtr.reset();
        gf::FileCipher::SetLocalData({});
        std::error_code ec;
        std::filesystem::remove_all(dir(), ec);
    }
    // Makes the shop and loads the table text (the game ships no table file).
    shop::TestShop& OpenShop(std::string_view table = shop::kProducts) {
        shopPtr = std::make_unique<shop::TestShop>();
        shopPtr->InitIap(false, false);
        // The table read runs on the web worker: wait on the wall clock, not on frames.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (shopPtr->IsLoadingTable() && std::chrono::steady_clock::now() < until) {
            player.setNextFrameTime(0);
            player.frame();
        }
        shopPtr->OnProductTableLoaded(shop::Bytes(table));
        return *shopPtr;
    }
    void Outcomes(nlohmann::json list) {
        device->patchProfile({{"purchase", {{"outcomes", std::move(list)}}}});
    }
    const plat::Device::Orders::Order* Order(const std::string& id) {
        return device->orders().find(id);
    }
    int Confirmations() {
        int n = 0;
        for (const auto& o : device->orders().all()) n += o.confirmations;
        return n;
    }
    std::vector<std::string> OpenOrders() {
        std::vector<std::string> out;
        for (const auto& o : device->orders().all())
            if (o.state == "paid") out.push_back(o.orderNo);
        return out;
    }

    LogCapture log;
    std::unique_ptr<shop::TestShop> shopPtr;
    sdk::IapManager* iap = nullptr;
};
