/*
 * Checks the static readers of ConfigRead against small tables written inline. The text of a table
 * comes as a bare JSON array, as an object with a Datas list, or as rows that end in ^, and each
 * form has its own readers. They share the bundle in configRes, the form flag and the start and
 * end counters, so a test sets configRes before it reads. Bad input is answered with a null or
 * shorter result, in most cases with a log line.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config_fixture.h"
#include "framework/kernel/core/update_manager.h"

namespace gf::test {

// A typical table row. The reader finds the table by the type's short name, here "Row", fills the
// members through JsonFields and uses UniqueID as the key in a map. A member missing from the text
// keeps its default, such as an empty name.
struct Row : BaseConfig {
    int id = 0;
    std::string name;
    std::vector<int> values;
    int UniqueID() const { return id; }
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("id", &Row::id), jsonField("name", &Row::name),
                          jsonField("values", &Row::values)};
    }
};

// It needs no fields, because readConfigB keeps each row as text under its id.
struct Keyed : BaseConfig {};

using ConfigReadTest = ConfigTest;

// Each reader of one table, by the form of its text.
TEST_F(ConfigReadTest, ReadsBothFormsIntoListsAndKeyedMaps) {
    // The field objectForm picks the reader that fits the text, and ids are the keys expected in
    // the map.
    struct Case {
        const char* label;
        std::string text;
        bool objectForm;
        std::vector<int> ids;
    };
    const std::vector<Case> cases = {
        {"array", R"([{"id":1,"name":"a","values":[1,2]},{"id":2,"name":"b"}])", false, {1, 2}},
        {"array behind a prefix, text behind it",
         "\xEF\xBB\xBFrows: [{\"id\":7}] trailing",
         false,
         {7}},
        {"object", R"({"Datas":[{"id":3,"name":"c"},{"id":4}]})", true, {3, 4}},
        {"object without Datas", R"({"Other":1})", true, {}},
        {"unknown keys ignored", R"({"Datas":[{"id":5,"extra":"x","name":"e"}]})", true, {5}},
    };
    for (const auto& c : cases) {
        ConfigRead::configRes = Tables({{"Row", c.text}});
        ConfigDict<int, Row> map;
        if (c.objectForm)
            ConfigRead::readConfigByEngineJson<Row>(map);
        else
            ConfigRead::readConfig<Row>(map);
        // The keys are gathered in iteration order and compared as a list, so a lost, extra or
        // misplaced row fails the case.
        std::vector<int> ids;
        for (auto& [id, row] : map) ids.push_back(id);
        EXPECT_EQ(ids, c.ids) << c.label;

        // readConfigByName has no variant for each form and goes by this flag, so the flag must
        // match the text before the call.
        ConfigRead::IsUserJsonUtility = c.objectForm;
        auto list = ConfigRead::readConfigByName<Row>("Row");
        ASSERT_TRUE(list) << c.label;
        EXPECT_EQ(list->size(), c.ids.size()) << c.label;
    }
    ConfigRead::configRes = Tables({{"Row", R"([{"id":1,"name":"a","values":[1,2]}])"}});
    auto rows = ConfigRead::readConfig<Row>();
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0].name, "a");
    EXPECT_EQ((*rows)[0].values, (std::vector<int>{1, 2}));
}

TEST_F(ConfigReadTest, DuplicateKeyKeepsTheFirstRowAndLogsTableAndKey) {
    ConfigRead::configRes = Tables(
        {{"Row", R"({"Datas":[{"id":1,"name":"first"},{"id":1,"name":"second"},{"id":2}]})"}});
    // Row 1 comes twice, so three rows in the text give two entries, and the name shows which one
    // stayed.
    ConfigDict<int, Row> map;
    ConfigRead::readConfigByEngineJson<Row>(map);
    ASSERT_EQ(map.Count(), 2u);
    EXPECT_EQ(map.Find(1)->name, "first");
    EXPECT_TRUE(Logged("表[Row]中有相同键(1)"));

    // Reload empties first; a plain read adds to what is there.
    ConfigRead::configRes = Tables({{"Row", R"([{"id":9}])"}});
    // The map holds 1 and 2, and the plain read adds 9, which makes three. ReloadConfig reads the
    // same text into an emptied map and leaves 9 alone.
    ConfigRead::readConfig<Row>(map);
    EXPECT_EQ(map.Count(), 3u);
    ConfigRead::ReloadConfig<Row>(map);
    EXPECT_EQ(map.Count(), 1u);
}

TEST_F(ConfigReadTest, MissingTablesAndUnsetBundleLeaveMapsAndStillCountAsDone) {
    ConfigDict<int, Row> map;
    // This row is put in beforehand, so that a failed read which emptied the map would be noticed.
    map.TryAdd(42, Row{});
    // No bundle at all.
    ConfigRead::readConfigByEngineJson<Row>(map);
    EXPECT_TRUE(Logged("ResourcesInfo为NULL"));
    EXPECT_FALSE(ConfigRead::readConfigVByEngineJson<Row>());
    EXPECT_FALSE(ConfigRead::readConfig<Row>());
    // A bundle without the table.
    ConfigRead::configRes = Tables({{"Other", "[]"}});
    // Without this the next checks could be met by lines from the reads above.
    lines.clear();
    ConfigRead::readConfigByEngineJson<Row>(map);
    EXPECT_TRUE(Logged("配置文件不存在Row"));
    EXPECT_EQ(map.Count(), 1u);
    EXPECT_FALSE(ConfigRead::readConfigV<Row>());
    EXPECT_FALSE(ConfigRead::readConfigB<Row>());
    lines.clear();
    EXPECT_FALSE(ConfigRead::readConfigByName<Row>("Row"));
    EXPECT_TRUE(lines.empty()) << "a read by name of a missing table is silent";

    // Every counted read ended, the failed ones too: the wait ends in the next frame.
    EXPECT_EQ(ConfigRead::readStartCount, ConfigRead::readEndCount);
    // Not each call is counted: the seven reads above give a total of three. A wait for loading
    // depends on the two counters meeting, so a counted read has to raise the end counter on its
    // failure paths too.
    EXPECT_EQ(ConfigRead::readStartCount, 3);
    bool done = false;
    // The flag is passed as a parameter and not captured. The lambda object is gone at the end of
    // this statement while the coroutine may still run, and parameters live in the coroutine's own
    // frame.
    UpdateManager::StartRoutine([](bool& d) -> eng::Routine {
        co_await ConfigRead::waitLoadComplate();
        d = true;
    }(done));
    player->runFrames(2);
    EXPECT_TRUE(done);
}

TEST_F(ConfigReadTest, SingleObjectsAndFirstRows) {
    // The spaces around the object are part of the test; they must not stop it from being read.
    ConfigRead::configRes = Tables({{"Row", R"(  {"id":5,"name":"one"} )"}});
    auto one = ConfigRead::readConfigVByEngineJson<Row>();
    ASSERT_TRUE(one);
    EXPECT_EQ(one->name, "one");
    ConfigRead::configRes = Tables({{"Row", "[]"}});
    EXPECT_FALSE(ConfigRead::readConfigV<Row>()) << "an empty array has no first row";
    ConfigRead::configRes = Tables({{"Row", R"([{"id":8},{"id":9}])"}});
    EXPECT_EQ(ConfigRead::readConfigV<Row>()->id, 8);
    // A malformed table is reported, not thrown.
    ConfigRead::configRes = Tables({{"Row", R"([{"id":1,)"}});
    EXPECT_FALSE(ConfigRead::readConfig<Row>());
    EXPECT_TRUE(Logged("配置文件[Row]格式错误"));
    // "x" does not fit an int, so that row is dropped and the row with id 2 remains. Broken JSON,
    // as in the case before, loses the whole table instead.
    ConfigRead::configRes = Tables({{"Row", R"([{"id":"x"},{"id":2}])"}});
    EXPECT_EQ(ConfigRead::readConfig<Row>()->size(), 1u) << "the row that does not map is skipped";
}

// A row counts once its closing ^ is found, and keys are kept as text, so the number 1 becomes
// "1". A row without a usable id is logged and skipped, but a repeated id stops the read: after
// the second 5, row 6 is not reached.
TEST_F(ConfigReadTest, KeyedTextRows) {
    struct Case {
        const char* label;
        std::string text;
        std::vector<std::string> keys;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"two rows, empty tail", R"({"id":"a","v":1}^{"id":"b","v":2}^)", {"a", "b"}, nullptr},
        {"last row without ^ ignored", R"({"id":1,"v":1}^{"id":2,"v":2})", {"1"}, nullptr},
        {"empty rows skipped", "^^{\"id\":3,\"v\":1}^  ^", {"3"}, nullptr},
        {"no key", R"({"id":,"v":1}^{"id":4,"v":1}^)", {"4"}, "中数据["},
        {"duplicate ends the read",
         R"({"id":5,"v":1}^{"id":5,"v":2}^{"id":6,"v":1}^)",
         {"5"},
         "表[Keyed]中有相同键(5)"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that a message from an earlier one can't satisfy this one.
        lines.clear();
        ConfigRead::configRes = Tables({{"Keyed", c.text}});
        auto map = ConfigRead::readConfigB<Keyed>();
        ASSERT_TRUE(map) << c.label;
        std::vector<std::string> keys;
        for (auto& [k, row] : *map) keys.push_back(k);
        EXPECT_EQ(keys, c.keys) << c.label;
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged)) << c.label;
        }
    }
    ConfigRead::configRes = Tables({{"Keyed", R"({"id":"a","v":1}^)"}});
    // The stored value is the full row without its ^, with the id still in it.
    EXPECT_EQ(*ConfigRead::readConfigB<Keyed>()->Find("a"), R"({"id":"a","v":1})");
}

TEST_F(ConfigReadTest, ShutdownReturnsToTheArrayForm) {
    ConfigRead::configRes = Tables({{"Row", "[]"}});
    ConfigRead::readConfig<Row>();
    // The flag is static and would otherwise carry over into the next run, where array tables
    // would be taken for objects.
    ConfigRead::IsUserJsonUtility = true;
    GameFrameEntry::Shutdown();
    EXPECT_FALSE(ConfigRead::IsUserJsonUtility);
}

}  // namespace gf::test
