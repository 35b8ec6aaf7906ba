// The language table as authored: every text key a game table names has a row, and every row
// carries a text in each language column with the same format placeholders as its English text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "framework/data/json.h"

namespace {

namespace fs = std::filesystem;
using Tree = gf::JsonTree;

// Reads the authored JSON tables straight from the content folder, without the packer, and checks
// them in two steps. The first test collects the ids of the language table and looks up the keys
// that selected fields of other tables name. The second goes through the language table itself,
// row by row and column by column. Nothing is written, so the tests are independent of each other.
const fs::path kTables = fs::path(GF_TEST_DATA_DIR).parent_path().parent_path() / "content" /
                         "bundles" / "tables" / "data" / "config";

// Spelled exactly as in the table, including the mixed case. A column added to the table is not
// checked until it is listed here.
const char* const kColumns[] = {"zh_cn", "zh_tw", "en", "ja", "ko", "ru", "sp", "fr",
                                "po",    "ge",    "ar", "It", "Ma", "Vi", "In", "Th",
                                "PL",    "Tr",    "Sv", "Ro", "Nl", "Nb", "Fi"};

// A table that cannot be opened fails the test and yields an empty array, so the caller's loop has
// nothing to do instead of parsing a dead stream.
Tree Rows(const std::string& table) {
    std::ifstream in(kTables / (table + ".json"));
    EXPECT_TRUE(in) << table;
    return in ? Tree::parse(in)["Datas"] : Tree::array();
}

std::set<std::string> LanguageIds() {
    std::set<std::string> ids;
    // The set swallows a repeated id; the second test is the one that reports it.
    for (auto& row : Rows("LanguageConfig")) ids.insert(row["id"].get<std::string>());
    return ids;
}

// "{0} of {1}" -> {"{0}", "{1}"}
std::set<std::string> Placeholders(const std::string& text) {
    // Needs digits between the braces: "{0}" and "{12}" match, "{}" and "{name}" do not.
    static const std::regex slot(R"(\{\d+\})");
    std::set<std::string> found;
    // Collecting into a set drops order and repetition, so a translation may turn "{0} of {1}"
    // into "{1}: {0}" and still count as equal.
    for (std::sregex_iterator it(text.begin(), text.end(), slot), end; it != end; ++it)
        found.insert(it->str());
    return found;
}

TEST(LanguageKeys, EveryKeyOfTheGameTablesHasARow) {
    struct KeyField {
        const char* table;
        const char* field;
    };
    const KeyField fields[] = {
        {"MilkTeaConfig", "name"},
        {"MilkTeaConfig", "introContent"},
        {"FormulationConfig", "name"},
        {"BrandsConfig", "name"},
        {"TitleConfigConfig", "name"},
        {"GuideConfig", "guideTex"},
        {"RankCountryConfig", "countryName"},
    };
    const auto ids = LanguageIds();
    for (auto& f : fields) {
        auto rows = Rows(f.table);
        // Without this an empty table would pass, as the loop below would not run.
        EXPECT_FALSE(rows.empty()) << f.table;
        for (auto& row : rows) {
            // The presence test comes first, and a failure ends the whole test, because the text
            // is taken out of the field right after. A missing row is a mere EXPECT, so one run
            // lists all unknown keys.
            ASSERT_TRUE(row.contains(f.field) && row[f.field].is_string())
                << f.table << " row " << row["id"] << ": " << f.field;
            auto key = row[f.field].get<std::string>();
            EXPECT_TRUE(ids.contains(key)) << f.table << " row " << row["id"] << ": " << f.field
                                           << " \"" << key << "\" has no LanguageConfig row";
        }
    }
}

TEST(LanguageKeys, EveryRowFillsEveryColumnWithTheSamePlaceholders) {
    auto rows = Rows("LanguageConfig");
    ASSERT_FALSE(rows.empty());
    std::set<std::string> seen;
    for (auto& row : rows) {
        auto id = row["id"].get<std::string>();
        EXPECT_TRUE(seen.insert(id).second) << id << " is used twice";
        ASSERT_TRUE(row.contains("en") && row["en"].is_string()) << id;
        // English is the reference and also one of the columns, so it is trivially equal to itself
        // below but still checked for being empty.
        const auto expected = Placeholders(row["en"].get<std::string>());
        for (const char* column : kColumns) {
            ASSERT_TRUE(row.contains(column) && row[column].is_string()) << id << ": " << column;
            auto text = row[column].get<std::string>();
            EXPECT_FALSE(text.empty()) << id << ": " << column << " is empty";
            EXPECT_EQ(Placeholders(text), expected)
                << id << ": " << column << " \"" << text << "\"";
        }
    }
}

}  // namespace
