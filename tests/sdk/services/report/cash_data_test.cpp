/*
 * Checks how report data is kept on disk. Two records, one per game and one shared, are held in
 * static state, written as JSON text and read back. The tests set the records or write files by
 * hand, call load or save, and then look at the records, the files and the log. Loading writes no
 * new data file, and a file that cannot be parsed is moved aside so that its contents survive the
 * next save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "framework/kernel/core/app_setting.h"
#include "sdk/services/report/cash_data.h"
#include "tests/engine/core/fixture.h"
#include "tests/framework/data/log_capture.h"

namespace {

using sdk::CashDataUtility;

// Reads in binary mode, so the bytes are compared exactly as stored. A file that cannot be opened
// gives an empty text.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the folder first, since a test may write a file before any save has made it. An existing
// file is replaced whole, and the stream closes at the end of the statement, so the text is on
// disk when the function returns.
void writeAll(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class CashDataTest : public PlayerTest {
protected:
    // Has to be set before a path is asked for, because the per-game file name starts with it:
    // milktea gives milkteaCashData.txt.
    CashDataTest() { gf::AppSetting::SetMineGameName("milktea"); }
};

TEST_F(CashDataTest, FilesLiveInTheUserDataFolder) {
    EXPECT_EQ(CashDataUtility::CashDataPath().filename(), "milkteaCashData.txt");
    EXPECT_EQ(CashDataUtility::GlobalCashDataPath().filename(), "GlobalCashData.txt");
    EXPECT_EQ(CashDataUtility::CashDataPath().parent_path().filename(), "UserData");
}

TEST_F(CashDataTest, FirstLoadMakesADeviceIdWithoutWritingIt) {
    CashDataUtility::LoadCashData();
    const auto& global = CashDataUtility::SDKGlobalCashData();
    ASSERT_TRUE(global.dev_id);
    // The id is 32 lowercase hex digits followed by at least 13 decimal digits.
    EXPECT_TRUE(std::regex_match(*global.dev_id, std::regex("[0-9a-f]{32}[0-9]{13,}")))
        << *global.dev_id;
    EXPECT_TRUE(global.GameIsplayed.empty());
    EXPECT_EQ(global.lastGameName, "");
    EXPECT_FALSE(std::filesystem::exists(CashDataUtility::GlobalCashDataPath()));
    // Just the hex part is compared: two ids must differ there and not merely in their trailing
    // digits.
    EXPECT_NE(CashDataUtility::NewDeviceId().substr(0, 32), global.dev_id->substr(0, 32));
}

TEST_F(CashDataTest, WireFormAndRoundTrip) {
    sdk::GlobalCashData g;
    // An unset dev_id is written as null and not left out, and empty lists and texts keep their
    // members too.
    EXPECT_EQ(CashDataUtility::ToJson(g), R"({"GameIsplayed":[],"lastGameName":"","dev_id":null})");
    g.GameIsplayed = {"milktea", "其他"};
    g.lastGameName = "milktea";
    g.dev_id = "abc";
    EXPECT_EQ(CashDataUtility::ToJson(g),
              R"({"GameIsplayed":["milktea","其他"],"lastGameName":"milktea","dev_id":"abc"})");
    auto back = CashDataUtility::ParseGlobalCashData(CashDataUtility::ToJson(g));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GameIsplayed, g.GameIsplayed);
    EXPECT_EQ(back->dev_id, g.dev_id);

    sdk::CashData d;
    d.OnceReportKeys = {"k"};
    // The entry is made inside the list and returned by pointer, so the count set here shows up in
    // the JSON below. A later append to the vector can move the entry and leave such a pointer
    // dangling.
    sdk::CashData::GetGuideCashData(3, &d.StartguideCount)->count = 2;
    EXPECT_EQ(CashDataUtility::ToJson(d),
              R"({"StartguideCount":[{"guideId":3,"count":2}],"CompleteguideCount":[],)"
              R"("OnceReportKeys":["k"],"OnceReportEvent":[],"EventReportQueue":[],)"
              R"("EventReportFailQueue":[]})");
}

TEST_F(CashDataTest, SaveThenLoadKeepsTheRecords) {
    CashDataUtility::SDKCashData().OnceReportKeys = {"once"};
    CashDataUtility::SDKGlobalCashData().dev_id = "dev1";
    CashDataUtility::SaveCashData();
    CashDataUtility::SaveGlobalCashData();
    // Both records are emptied so that the values found after loading can come from the files
    // alone.
    CashDataUtility::SDKCashData() = {};
    CashDataUtility::SDKGlobalCashData() = {};
    CashDataUtility::LoadCashData();
    EXPECT_EQ(CashDataUtility::SDKCashData().OnceReportKeys, std::vector<std::string>{"once"});
    EXPECT_EQ(CashDataUtility::SDKGlobalCashData().dev_id, "dev1");
}

// The copies kept beside a file, by their contents.
std::vector<std::string> KeptCopies(const std::filesystem::path& file) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
        if (e.path().filename().string().starts_with(file.filename().string() + ".corrupt-"))
            out.push_back(readAll(e.path()));
    // Directory iteration has no set order, so sorting makes the result comparable with a fixed
    // list.
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(CashDataTest, CorruptFileIsLoggedKeptAsideAndReplacedByTheNextSave) {
    LogCapture log;
    const auto path = CashDataUtility::CashDataPath();
    const auto globalPath = CashDataUtility::GlobalCashDataPath();
    // Broken in two ways: the list is a plain string and the closing brace is missing.
    writeAll(path, R"({"OnceReportKeys":"not a list")");
    writeAll(globalPath, "\xEF\xBB\xBF{\"GameIsplayed\":[\"a\"],\"dev_id\":\"keep\"}");
    CashDataUtility::LoadCashData();
    EXPECT_TRUE(log.hasError(R"(CashData数据异常：{"OnceReportKeys":"not a list")"));
    EXPECT_TRUE(log.has("读取SDK数据:"));
    EXPECT_TRUE(CashDataUtility::SDKCashData().OnceReportKeys.empty());
    EXPECT_EQ(KeptCopies(path), std::vector<std::string>{R"({"OnceReportKeys":"not a list")"});
    // The bad file is moved and not copied, which leaves its path free for the next save.
    EXPECT_FALSE(std::filesystem::exists(path));
    // The global file (with a byte-order mark) was sound.
    EXPECT_EQ(CashDataUtility::SDKGlobalCashData().dev_id, "keep");
    EXPECT_EQ(CashDataUtility::SDKGlobalCashData().GameIsplayed, std::vector<std::string>{"a"});

    CashDataUtility::SaveCashData();
    EXPECT_TRUE(CashDataUtility::ParseCashData(readAll(path)));
}

// Two bad global files one after the other: each is kept under its own name and noticed as an
// error, not an informational line that a release build drops.
TEST_F(CashDataTest, EveryBadGlobalFileIsKeptUnderItsOwnName) {
    LogCapture log;
    const auto globalPath = CashDataUtility::GlobalCashDataPath();
    writeAll(globalPath, "[}");
    CashDataUtility::LoadCashData();
    // Valid JSON this time, but with a number where dev_id needs text, so it is refused for its
    // type and not its syntax.
    writeAll(globalPath, R"({"dev_id":7})");
    CashDataUtility::LoadCashData();
    // The copies come back sorted by content, and [ sorts before {, so the order matches the order
    // of writing by chance of the texts.
    EXPECT_EQ(KeptCopies(globalPath), (std::vector<std::string>{"[}", R"({"dev_id":7})"}));
    EXPECT_TRUE(log.hasError("GlobalCashData数据异常：[}"));
    EXPECT_TRUE(log.hasError(R"(GlobalCashData数据异常：{"dev_id":7})"));
}

TEST_F(CashDataTest, GuideEntryIsFoundOrAppendedOnce) {
    std::vector<sdk::GuideCashData> list;
    auto* a = sdk::CashData::GetGuideCashData(7, &list);
    // Finds the entry of the first call and appends nothing, so the vector does not grow and the
    // first pointer stays valid.
    auto* b = sdk::CashData::GetGuideCashData(7, &list);
    EXPECT_EQ(a, b);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(a->count, 0);
    EXPECT_EQ(sdk::CashData::GetGuideCashData(7, nullptr), nullptr);
}

}  // namespace
