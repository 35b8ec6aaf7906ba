// The video-button table: read once per reset from the configuration bundle, first row of an
// id wins, lookups of missing ids answer nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/assets/bundle_writer.h"
#include "framework/kernel/config/config_read.h"
#include "sdk/services/ads/video_btn_data.h"
#include "tests/engine/core/fixture.h"
#include "tests/framework/data/log_capture.h"

namespace {

using sdk::VideoBtnManager;

class VideoBtnTableTest : public PlayerTest {
protected:
    // ConfigRead's bundle and the manager's loaded state are static and outlive a test, so both
    // are reset on the way in and again on the way out. ResetLoaded only makes the next lookup
    // read again; the old map stays until a read replaces it.
    VideoBtnTableTest() {
        gf::ConfigRead::Reset();
        VideoBtnManager::ResetLoaded();
    }
    ~VideoBtnTableTest() override {
        gf::ConfigRead::Reset();
        VideoBtnManager::ResetLoaded();
    }
    // Packs the text as the VideoBtnConfig entry of an in-memory bundle and hands that bundle to
    // ConfigRead. The manager is not reset here, so once a table is loaded a newly served text is
    // seen only after ResetLoaded.
    static void Serve(const std::string& text) {
        eng::BundleWriter w("data/config.bundle");
        w.add("VideoBtnConfig", "text", text);
        std::string error;
        auto bytes = w.finish(error);
        ASSERT_TRUE(bytes) << error;
        gf::ConfigRead::configRes = eng::Bundle::openBytes(std::move(*bytes), error);
        ASSERT_TRUE(gf::ConfigRead::configRes) << error;
    }
    LogCapture log;
};

TEST_F(VideoBtnTableTest, ReadsEitherFormAndTheFirstRowOfAnIdWins) {
    // The same three rows twice, first as a bare array, then wrapped in an object under "Datas";
    // both must load alike.
    const char* forms[] = {
        R"([{"id":1,"VideFlag":2,"showType":1,"AudioId":-1,"ReportLable":"first"},
            {"id":2,"VideFlag":0,"showType":2,"AudioId":1009,"Video_param1":"a","Video_param2":"b"},
            {"id":1,"VideFlag":1,"ReportLable":"second"}])",
        R"({"Datas":[{"id":1,"VideFlag":2,"showType":1,"AudioId":-1,"ReportLable":"first"},
            {"id":2,"VideFlag":0,"showType":2,"AudioId":1009,"Video_param1":"a","Video_param2":"b"},
            {"id":1,"VideFlag":1,"ReportLable":"second"}]})",
    };
    for (const char* text : forms) {
        VideoBtnManager::ResetLoaded();
        // A capture for this form alone, so the duplicate count below cannot include the message
        // from the form before.
        LogCapture each;
        Serve(text);
        auto one = VideoBtnManager::GetVideoBtnData(1);
        ASSERT_TRUE(one) << text;
        EXPECT_EQ(one->ReportLable, "first");
        // The enumerator names run one ahead of the stored numbers, so VideFlag 2 in the row is
        // Flag3.
        EXPECT_EQ(one->videFlag(), sdk::VideFlag::Flag3);
        EXPECT_EQ(one->ShowType(), sdk::BtnShowType::SingleShow);
        auto two = VideoBtnManager::GetVideoBtnData(2);
        ASSERT_TRUE(two);
        EXPECT_EQ(two->AudioId, 1009);
        EXPECT_EQ(two->Video_param1 + two->Video_param2, "ab");
        // Ids 1, 2, 1 leave two entries, and the repeated 1 is logged once.
        EXPECT_EQ(VideoBtnManager::VideoBtnDatas().size(), 2u);
        int duplicates = 0;
        for (auto& l : each.lines())
            duplicates += l.find("表[视频表]中有相同键(1)") != std::string::npos;
        EXPECT_EQ(duplicates, 1) << text;
        EXPECT_TRUE(each.has("videoBtn:读取视频按钮数据"));
    }
}

TEST_F(VideoBtnTableTest, MissingIdAnswersNothingAndIsLogged) {
    Serve(R"([{"id":1}])");
    EXPECT_EQ(VideoBtnManager::GetVideoBtnData(7), nullptr);
    EXPECT_TRUE(log.has("未找到视频按钮数据===[7]"));
}

TEST_F(VideoBtnTableTest, ResetRereadsTheTableAndDropsAGivenMap) {
    Serve(R"([{"id":1,"ReportLable":"old"}])");
    auto held = VideoBtnManager::GetVideoBtnData(1);
    VideoBtnManager::SetVideoBtnData({{5, std::make_shared<const sdk::VideoBtnData>()}});
    Serve(R"([{"id":1,"ReportLable":"new"}])");
    // The new text is already being served here, yet id 5 still answers: a given map counts as
    // loaded, and changing the bundle alone causes no read.
    EXPECT_TRUE(VideoBtnManager::GetVideoBtnData(5)) << "a given map holds until the reset";
    VideoBtnManager::ResetLoaded();
    EXPECT_EQ(VideoBtnManager::GetVideoBtnData(5), nullptr);
    EXPECT_EQ(VideoBtnManager::GetVideoBtnData(1)->ReportLable, "new");
    EXPECT_EQ(held->ReportLable, "old") << "rows already held are not changed by a reload";
}

TEST_F(VideoBtnTableTest, WithoutABundleNothingLoadsAndTheNextLookupTriesAgain) {
    VideoBtnManager::SetVideoBtnData({{9, std::make_shared<const sdk::VideoBtnData>()}});
    VideoBtnManager::ResetLoaded();
    // The reset makes this lookup try to read; with no bundle the read gives up, leaving both the
    // map and the unloaded state as they were.
    EXPECT_EQ(VideoBtnManager::GetVideoBtnData(1), nullptr);
    EXPECT_TRUE(VideoBtnManager::GetVideoBtnData(9)) << "the map stays as it was";
    EXPECT_TRUE(log.has("videoBtn:配置文件AB资源为null"));
    EXPECT_FALSE(VideoBtnManager::IsLoaded());
    Serve(R"([{"id":1}])");
    // No reset is needed before this lookup, because the failed read never marked the table as
    // loaded. The successful read replaces the whole map, so id 9 goes.
    EXPECT_TRUE(VideoBtnManager::GetVideoBtnData(1));
    EXPECT_EQ(VideoBtnManager::GetVideoBtnData(9), nullptr);
}

TEST_F(VideoBtnTableTest, BadRowsAreSkippedAndAMissingTableLoadsEmpty) {
    struct Case {
        const char* text;
        std::size_t rows;
    } cases[] = {
        {R"([{"id":1},"text",{"id":"x"},{"id":2}])", 2},
        {R"({"Other":1})", 0},
        {"not a table", 0},
    };
    for (const auto& c : cases) {
        VideoBtnManager::ResetLoaded();
        Serve(c.text);
        // No row has id 0; the lookup is made only to trigger the read.
        VideoBtnManager::GetVideoBtnData(0);
        // A bundle whose table holds no usable rows still counts as loaded, unlike a missing
        // bundle, which is tried again.
        EXPECT_TRUE(VideoBtnManager::IsLoaded()) << c.text;
        EXPECT_EQ(VideoBtnManager::VideoBtnDatas().size(), c.rows) << c.text;
    }
}

}  // namespace
