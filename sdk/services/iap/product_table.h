// The product table "ProductConfigs.xml" shipped in the streaming content:
//
//   <Products ProductKey="k">
//     <Product GameKey="gold_100" productID="com.game.gold100" productType="1" GameName=""/>
//   </Products>
//
// Any element name per row; a missing attribute reads as ""; rows keep document order and the
// first row of a GameKey wins (the others are logged and dropped). No bytes, text that is not
// XML or another root give an empty table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sdk {

struct IapDefine {
    static constexpr const char* Consumable = "1";
};

struct ProductData {
    std::string GameKey;
    std::string productID;
    std::string productType;
    std::string GameName;
    // The row's text form in log lines.
    std::string ToString() const;
};

class ProductTable {
public:
    // In file order.
    const std::vector<ProductData>& Rows() const { return rows_; }
    bool Empty() const { return rows_.empty(); }
    const ProductData* FindByGameKey(const std::string& GameKey) const;
    // The first row of the id; with gameName set only a row of that mini-game.
    const ProductData* FindByProductId(const std::string& productID,
                                       const std::string* gameName) const;
    // False (and an error line) when the key is held already.
    bool Add(ProductData row);
    void Clear() { rows_.clear(); }

private:
    std::vector<ProductData> rows_;
};

// Reads the table from the file's bytes with the log lines and toasts of the purchase flow;
// nullopt bytes: the file could not be read. Returns the table's ProductKey.
std::string LoadProductTableFromXml(const std::optional<std::vector<std::uint8_t>>& bytes,
                                    ProductTable& table);

}  // namespace sdk
