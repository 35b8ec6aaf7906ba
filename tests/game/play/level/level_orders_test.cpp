// A fresh level's milk teas drawn from the star tables.
#include <gtest/gtest.h>

#include <set>

#include "framework/kernel/global/random_helper.h"
#include "game/play/level/level_orders.h"
#include "tests/game/play/log_capture.h"

namespace game {
namespace {

// Feeds the order generator small star tables under a fixed seed and checks the tea ids and
// warnings that come out. Each row of the first table makes one order and lists stars with their
// weights, as in 1_100; the map gives the tea ids of each star. The orders are cut down to their
// ids so that a whole draw can be compared at once.
std::vector<int> Ids(const std::vector<MilkTeaProData>& orders) {
    std::vector<int> ids;
    for (const auto& o : orders) ids.push_back(o.id);
    return ids;
}

TEST(GenerateLevelOrders, ShortStarListFallsBackTo1001WithWarnings) {
    test::LogCapture log;
    gf::RandomHelper::Seed(3);
    std::vector<std::vector<std::string>> rows(6, {"1_100"});
    // Six orders want star 1 but it has four teas: those come in list order and 1001 fills the
    // last two. That makes one warning for the short list and one for each filled place.
    auto orders = GenerateLevelOrders(rows, {{1, {2001, 2002, 2003, 2004}}}, true, 1001);
    EXPECT_EQ(Ids(orders), (std::vector<int>{2001, 2002, 2003, 2004, 1001, 1001}));
    EXPECT_EQ(log.Warnings("星级为1的奶茶个数小于:6个"), 1);
    EXPECT_EQ(log.Warnings("星级为1的奶茶随机个数有误，使用默认配置1001"), 2);
}

TEST(GenerateLevelOrders, DistinctTeasOfOneStarAndStarsInFirstCountedOrder) {
    gf::RandomHelper::Seed(11);
    std::vector<int> teas{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::set<std::vector<int>> seen;
    for (int run = 0; run < 20; ++run) {
        // Star 1 is wanted in rows 0, 2 and 3 and must give three different teas. Star 2 has only
        // tea 50, which has to stay in row 1.
        auto orders = GenerateLevelOrders({{"1_100"}, {"2_100"}, {"1_100"}, {"1_100"}},
                                          {{1, teas}, {2, {50}}}, true, 1001);
        auto ids = Ids(orders);
        ASSERT_EQ(ids.size(), 4u);
        EXPECT_EQ(ids[1], 50);
        std::set<int> star1{ids[0], ids[2], ids[3]};
        EXPECT_EQ(star1.size(), 3u);
        for (int id : star1) EXPECT_TRUE(id >= 1 && id <= 10);
        seen.insert(ids);
    }
    EXPECT_GT(seen.size(), 1u);  // the draw is random
}

TEST(GenerateLevelOrders, GuideMilkTeaFirstButNotOverTheFallback) {
    test::LogCapture log;
    gf::RandomHelper::Seed(5);
    // With the flag false, 1009 takes the first place although no list holds it.
    auto orders = GenerateLevelOrders({{"1_100"}, {"1_100"}}, {{1, {7, 8}}}, false, 1009);
    EXPECT_EQ(orders[0].id, 1009);
    EXPECT_EQ(orders[1].id == 7 || orders[1].id == 8, true);
    // Star 3 has no list, so the order becomes 1001, and the guide's tea does not replace it even
    // in first place.
    auto missing = GenerateLevelOrders({{"3_100"}}, {{1, {7}}}, false, 1009);
    EXPECT_EQ(missing[0].id, 1001);
    EXPECT_EQ(log.Warnings("不存在星级为3的奶茶列表"), 1);
}

TEST(GenerateLevelOrders, WeightedStarPerRow) {
    gf::RandomHelper::Seed(1);
    int star2 = 0;
    std::vector<int> many(200);
    for (int i = 0; i < 200; ++i) many[std::size_t(i)] = 3000 + i;
    for (int run = 0; run < 200; ++run) {
        auto orders =
            GenerateLevelOrders({{"1_75", "2_25", "9_0"}}, {{1, {1}}, {2, many}}, true, 1001);
        if (orders[0].id >= 3000) ++star2;
    }
    // A quarter of 200 draws is 50, with a standard deviation of about 6, so these bounds are some
    // four deviations away or more.
    EXPECT_GT(star2, 25);
    EXPECT_LT(star2, 80);
}

}  // namespace
}  // namespace game
