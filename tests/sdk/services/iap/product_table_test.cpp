/*
 * Checks how a product table is filled from XML and searched by store id, and how a price text
 * becomes an integer. The first test runs a list of cases through the loader, each with its own
 * log capture and table so that nothing carries over. The second loads one table and queries it,
 * and the third needs no table.
 */
#include <gtest/gtest.h>

#include "sdk/services/iap/iap_procedure.h"
#include "sdk/services/iap/product_table.h"
#include "tests/framework/data/log_capture.h"
#include "tests/sdk/iap_harness/test_shop.h"

namespace {

struct TableCase {
    const char* name;
    std::optional<std::string> xml;
    std::vector<std::string> keys;  // rows in order
    std::string productKey;
    const char* logged;  // a line part the case must write
};

TEST(ProductTable, ReadsRowsAndRefusesBadFiles) {
    const TableCase cases[] = {
        {"two rows, any element name",
         R"(<Products ProductKey="K"><A GameKey="a" productID="p1" productType="1"/><B GameKey="b" productID="p2"/></Products>)",
         {"a", "b"},
         "K",
         "从xml文件中初始化商品内购表完成"},
        {"duplicate key keeps the first",
         R"(<Products><A GameKey="a" productID="first"/><A GameKey="a" productID="second"/></Products>)",
         {"a"},
         "",
         "初始化商品列表错误，存在相同的商品ID[a]"},
        {"another root", R"(<Goods><A GameKey="a"/></Goods>)", {}, "", ""},
        {"not XML", "<Products><A", {}, "", ""},
        {"no file", std::nullopt, {}, "", "本地不存在内购配置文件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        sdk::ProductTable table;
        // Stays empty for the row without xml, so the loader takes its no-file path instead of
        // trying to parse.
        std::optional<std::vector<std::uint8_t>> bytes;
        if (c.xml) bytes = shop::Bytes(*c.xml);
        EXPECT_EQ(sdk::LoadProductTableFromXml(bytes, table), c.productKey);
        std::vector<std::string> keys;
        for (const auto& r : table.Rows()) keys.push_back(r.GameKey);
        EXPECT_EQ(keys, c.keys);
        // An empty text makes no claim about the log; it does not demand silence.
        if (*c.logged) {
            EXPECT_TRUE(log.has(c.logged));
        }
    }
}

TEST(ProductTable, MissingAttributesReadEmptyAndCollectionModeFiltersByGame) {
    sdk::ProductTable table;
    sdk::LoadProductTableFromXml(
        shop::Bytes(R"(<Products><P GameKey="a" productID="x" GameName="other"/>)"
                    R"(<P GameKey="b" productID="x" GameName="milktea"/></Products>)"),
        table);
    ASSERT_EQ(table.Rows().size(), 2u);
    EXPECT_EQ(table.Rows()[0].productType, "");
    const std::string game = "milktea";
    // Both rows share the product id x. Without a game the first row in file order wins; with
    // milktea that row is passed over and b is found.
    EXPECT_EQ(table.FindByProductId("x", nullptr)->GameKey, "a");
    EXPECT_EQ(table.FindByProductId("x", &game)->GameKey, "b");
    const std::string none = "nobody";
    EXPECT_EQ(table.FindByProductId("x", &none), nullptr);
}

TEST(ProductTable, PricesInHundredths) {
    EXPECT_EQ(sdk::IIap::PriceInCents("0.99"), 99);
    EXPECT_EQ(sdk::IIap::PriceInCents("4.99"), 499);
    EXPECT_EQ(sdk::IIap::PriceInCents("abc"), 0);
    EXPECT_EQ(sdk::IIap::PriceInCents(""), 0);
    // A readable start is not enough: the trailing x makes the whole price 0, not 100.
    EXPECT_EQ(sdk::IIap::PriceInCents("1.005x"), 0);
}

}  // namespace
