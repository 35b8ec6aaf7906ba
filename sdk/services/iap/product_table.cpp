/*
 * Turns the bytes of the product XML into rows held in memory and finds rows by key or by id.
 * Loading empties the table first, then parses, checks the root and adds the rows one at a time,
 * so a failed load leaves no old rows behind. Lookups are linear scans that hand out pointers into
 * the row vector; do not keep them once a row is added or the table is cleared or reloaded.
 */
#include "sdk/services/iap/product_table.h"

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "framework/data/clog.h"
#include "sdk/core/sdk_tool_manager.h"

namespace sdk {
namespace {

void Toast(const std::string& text) {
    if (auto* tools = SDKToolManager::Instance()) tools->ShowToast(text);
}

}  // namespace

std::string ProductData::ToString() const {
    return "ProductData{GameKey=" + GameKey + ", productID=" + productID +
           ", productType=" + productType + ", GameName=" + GameName + "}";
}

const ProductData* ProductTable::FindByGameKey(const std::string& GameKey) const {
    for (const auto& row : rows_)
        if (row.GameKey == GameKey) return &row;
    return nullptr;
}

const ProductData* ProductTable::FindByProductId(const std::string& productID,
                                                 const std::string* gameName) const {
    for (const auto& row : rows_)
        if (row.productID == productID && (!gameName || row.GameName == *gameName)) return &row;
    return nullptr;
}

bool ProductTable::Add(ProductData row) {
    // Only the GameKey has to be unique; two rows may share a productID, and FindByProductId then
    // returns the earlier match.
    if (FindByGameKey(row.GameKey)) {
        gf::CLog::Error("初始化商品列表错误，存在相同的商品ID[" + row.GameKey + "]");
        return false;
    }
    rows_.push_back(std::move(row));
    return true;
}

std::string LoadProductTableFromXml(const std::optional<std::vector<std::uint8_t>>& bytes,
                                    ProductTable& table) {
    table.Clear();
    if (!bytes) {
        gf::CLog::Error("本地不存在内购配置文件");
        return {};
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes->data(), bytes->size())) {
        Toast("警告：内购配置文件错误");
        return {};
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "Products") return {};
    std::string productKey;
    if (auto key = root.attribute("ProductKey")) productKey = key.value();
    gf::CLog::IAPLog(eng::log::join("ProductKey=", productKey));
    for (pugi::xml_node row : root.children()) {
        // Comments and text between the rows are nodes too and must not become products.
        if (row.type() != pugi::node_element) continue;
        table.Add({.GameKey = row.attribute("GameKey").value(),
                   .productID = row.attribute("productID").value(),
                   .productType = row.attribute("productType").value(),
                   .GameName = row.attribute("GameName").value()});
    }
    gf::CLog::IAPLog("从xml文件中初始化商品内购表完成");
    return productKey;
}

}  // namespace sdk
