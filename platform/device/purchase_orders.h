// The simulated store's orders, in "device-orders.json" of the persistent data folder so they
// survive a kill: each order made gets a new id (a counter kept in the file), a paid order
// stays open until the game confirms it, and every confirmation is counted.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/device/device.h"

namespace plat {

class Device::Orders {
public:
    static constexpr const char* kFileName = "device-orders.json";

    explicit Orders(std::filesystem::path file);

    struct Order {
        std::string orderNo, prodId, price;
        std::string state;  // "created", "paid", "closed" (confirmed), "failed" (not paid)
        bool fix = false;   // a fix order from the profile
        int confirmations = 0;
    };

    std::string create(const std::string& prodId, const std::string& price);
    void setState(const std::string& orderNo, const std::string& state);
    // Counts the confirmation; an open order closes. False for an unknown order.
    bool confirm(const std::string& orderNo);
    // Adds the profile's fix orders not seen before.
    void addFixOrders(const nlohmann::json& list);

    // Paid orders not confirmed, in the failed-list form; open fix orders in the fix-list form.
    nlohmann::json failedList() const;
    nlohmann::json fixList() const;

    const std::vector<Order>& all() const { return orders_; }
    const Order* find(const std::string& orderNo) const;

private:
    Order* findMutable(const std::string& orderNo);
    void save() const;

    std::filesystem::path file_;
    long long next_ = 1;
    std::vector<Order> orders_;
};

}  // namespace plat
