/*
 * Keeps the simulated store's orders in memory and writes the whole list to a JSON file after each
 * change, so they survive a restart. An order begins as "created", or as "paid" when it comes from
 * the fix list; setState moves it on and confirm closes it once paid. The two lists given to the
 * game are filtered from these states on each request.
 */
#include "platform/device/purchase_orders.h"

#include <fstream>
#include <sstream>

#include "engine/core/files/atomic_write.h"
#include "engine/core/log.h"

namespace plat {

using nlohmann::json;

Device::Orders::Orders(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_, std::ios::binary);
    // No file yet simply means a store without orders.
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken text gives a discarded value, which is not an object and so
    // fails the next test.
    json j = json::parse(text.str(), nullptr, false);
    if (!j.is_object() || !j["orders"].is_array()) {
        eng::log::warning("Simulated device: unreadable order file ", file_.string(),
                          "; starting without orders");
        return;
    }
    // The counter is stored with the orders so that a restart does not hand out an old number
    // again.
    next_ = j.value("next", 1LL);
    for (const auto& o : j["orders"]) {
        if (!o.is_object()) continue;
        orders_.push_back({o.value("orderNo", ""), o.value("prodId", ""), o.value("price", ""),
                           o.value("state", ""), o.value("fix", false),
                           o.value("confirmations", 0)});
    }
}

// A failed write is only logged; the orders in memory stay as they are and the next save writes
// them all again.
void Device::Orders::save() const {
    json list = json::array();
    for (const auto& o : orders_)
        list.push_back({{"orderNo", o.orderNo},
                        {"prodId", o.prodId},
                        {"price", o.price},
                        {"state", o.state},
                        {"fix", o.fix},
                        {"confirmations", o.confirmations}});
    std::string error;
    if (!eng::writeFileAtomic(file_, json{{"next", next_}, {"orders", list}}.dump(1), &error))
        eng::log::error("Simulated device: cannot save the orders: ", error);
}

std::string Device::Orders::create(const std::string& prodId, const std::string& price) {
    // With next_ at 7 the order becomes "SIM7" and the file stores 8.
    std::string id = "SIM" + std::to_string(next_++);
    orders_.push_back({id, prodId, price, "created", false, 0});
    save();
    return id;
}

Device::Orders::Order* Device::Orders::findMutable(const std::string& orderNo) {
    for (auto& o : orders_)
        if (o.orderNo == orderNo) return &o;
    return nullptr;
}

const Device::Orders::Order* Device::Orders::find(const std::string& orderNo) const {
    return const_cast<Orders*>(this)->findMutable(orderNo);
}

// An unknown order is ignored and nothing is written.
void Device::Orders::setState(const std::string& orderNo, const std::string& state) {
    if (Order* o = findMutable(orderNo)) {
        o->state = state;
        save();
    }
}

// Every confirmation of a known order is counted, but only a paid one changes state. Confirming a
// paid order twice leaves it "closed" with a count of 2, and both calls answer true.
bool Device::Orders::confirm(const std::string& orderNo) {
    Order* o = findMutable(orderNo);
    if (!o) return false;
    ++o->confirmations;
    if (o->state == "paid") o->state = "closed";
    save();
    return true;
}

// Runs at every request for the fix list, so it must not add the same order twice.
void Device::Orders::addFixOrders(const json& list) {
    if (!list.is_array()) return;
    bool added = false;
    for (const auto& f : list) {
        if (!f.is_object()) continue;
        std::string id = f.value("orderNo", "");
        // Closed orders stay in the list and are found here too, so a fix order already confirmed
        // does not come back as paid.
        if (id.empty() || findMutable(id)) continue;
        orders_.push_back(
            {id, f.value("prodId", ""), f.value("productPrice", ""), "paid", true, 0});
        added = true;
    }
    if (added) save();
}

namespace {

// The statuses can be constant because both callers pass only orders that are paid and not yet
// closed.
json listEntry(const Device::Orders::Order& o) {
    // Both spellings of the store's order number: the lists and the success answer differ.
    return {{"orderNo", o.orderNo},
            {"prodId", o.prodId},
            {"platStatus", "1"},
            {"clientStatus", "0"},
            {"orderSign", "sim-" + o.orderNo},
            {"platOrderNo", "P" + o.orderNo},
            {"pltOrderNum", "P" + o.orderNo},
            {"productId", o.prodId},
            {"productPrice", o.price},
            {"platCreateTime", "0"}};
}

}  // namespace

// The fix flag keeps this list and fixList apart, so no order appears in both.
json Device::Orders::failedList() const {
    json list = json::array();
    for (const auto& o : orders_)
        if (!o.fix && o.state == "paid") list.push_back(listEntry(o));
    return list;
}

json Device::Orders::fixList() const {
    json list = json::array();
    for (const auto& o : orders_)
        if (o.fix && o.state == "paid") list.push_back(listEntry(o));
    return list;
}

}  // namespace plat
