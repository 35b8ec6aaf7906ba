/*
 * Checks the exact JSON text that report records produce. A test sets some members of a record and
 * calls ToJson, which writes the set ones in declared order and leaves out unset members and empty
 * texts. The remaining cases cover the event key, text that cannot be encoded, the helper that
 * puts every value in quotes, and the check for required properties.
 */
#include <gtest/gtest.h>

#include <string>

#include "sdk/services/report/records.h"
#include "tests/framework/data/log_capture.h"

namespace {

using namespace sdk::records;

// make builds its record when the row is checked, and the whole text is compared, so member order,
// commas and escapes all count. what names the row in a failure message.
struct Case {
    const char* what;
    std::function<std::string()> make;
    const char* json;
};

TEST(JsonRecords, WireFormTable) {
    const Case cases[] = {
        {"duration and game name",
         [] {
             gaming r;
             r._duration = 30;
             r.game_name = "G";
             return r.ToJson();
         },
         R"({"_duration":30,"game_name":"G"})"},
        {"cleared record keeps only game_name",
         [] {
             gaming r;
             r.mode_level = 4;
             r.mode_name = "MainLevelModel";
             r._duration = 30;
             r.game_name = "G";
             r.ClearProperties();
             return r.ToJson();
         },
         R"({"game_name":"G"})"},
        {"nothing set gives the empty text", [] { return gaming().ToJson(); }, ""},
        {"members in declared order whatever the setting order; zero is written",
         [] {
             game_complete r;
             r.game_name = "G";
             r.steps_cnt = 17;
             r._duration = 0;
             r.mode_name = "MainLevelModel";
             r.mode_level = 12;
             return r.ToJson();
         },
         R"({"mode_level":12,"mode_name":"MainLevelModel","_duration":0,"steps_cnt":17,"game_name":"G"})"},
        {"empty text left out like an unset one; negative numbers",
         [] {
             game_fail r;
             r.mode_name = "";
             r.mode_level = -3;
             r.game_name = "G";
             return r.ToJson();
         },
         R"({"mode_level":-3,"game_name":"G"})"},
        {"no comma before the brace when the last members are empty",
         [] {
             login_ReportGameNetInfo r;
             r.result = "timeout";
             return r.ToJson();
         },
         R"({"result":"timeout"})"},
        {"quotes, backslashes and control characters are escaped",
         [] {
             login_ReportGameNetInfo r;
             r.login_url = "http://h/a\"b\\c";
             // This is a real line break, while \n in the raw string below is a backslash and an
             // n, the JSON escape for it. login_errormsg is set second but written first, because
             // the declaration decides the order.
             r.login_errormsg = "line\nnext";
             return r.ToJson();
         },
         R"({"login_errormsg":"line\nnext","login_url":"http://h/a\"b\\c"})"},
        {"Chinese text stays UTF-8",
         [] {
             login_nethttperror r;
             r.login_uid = "上报不合规：关卡未开始LvPause";
             r.game_name = "G";
             return r.ToJson();
         },
         R"({"login_uid":"上报不合规：关卡未开始LvPause","game_name":"G"})"},
        {"start event with its texts and counts",
         [] {
             start r;
             r.game_name = "milktea";
             r.game_name_last = "other";
             r.game_total = 2;
             return r.ToJson();
         },
         R"({"game_total":2,"game_name_last":"other","game_name":"milktea"})"},
        {"the engine's own error and save records",
         [] {
             engine_error r;
             r.engine_errorid = 7;
             r.engine_errormsg = "no scene";
             r.game_name = "G";
             engine_save_userdata s;
             s.engine_data_info = "UserData.txt";
             // The static key is joined to the JSON so that one comparison covers both records.
             // game_name was not set on s, so its text has no such member.
             return r.ToJson() + " " + std::string(engine_save_userdata::EventKey) + s.ToJson();
         },
         R"({"engine_errorid":7,"engine_errormsg":"no scene","game_name":"G"} engine_save_userdata{"engine_data_info":"UserData.txt"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.make(), c.json) << c.what;
}

TEST(JsonRecords, EventKeyIsTheClassName) {
    EXPECT_EQ(in_app_purchase().GetEventKey(), "in_app_purchase");
    EXPECT_EQ(video_noAds().GetEventKey(), "video_noAds");
    // EventKey can be read without a record, unlike GetEventKey above.
    EXPECT_EQ(login_SynDatachangeuser::EventKey, "login_SynDatachangeuser");
}

TEST(JsonRecords, TextThatIsNotUtf8FailsToEmptyWithErrorLine) {
    LogCapture log;
    login_fail r;
    // \xC3 opens a two-byte UTF-8 sequence, but \x28 cannot continue one. The valid game_name does
    // not save the record: the result is empty, not a partial JSON.
    r.login_errormsg = "\xC3\x28";
    r.game_name = "G";
    EXPECT_EQ(r.ToJson(), "");
    EXPECT_TRUE(log.has("上报数据类转换异常："));
}

TEST(JsonRecords, HelperQuotesEveryValue) {
    video_show r;
    r.mode_level = 3;
    r.video_name = "revive";
    r.game_name = "G";
    // The number 3 comes out as "3" here, where ToJson would write it bare. Unset members are
    // still left out, and a null record gives the empty text.
    EXPECT_EQ(sdk::ToNewReportJsonProperties(&r),
              R"({"mode_level":"3","video_name":"revive","game_name":"G"})");
    EXPECT_EQ(sdk::ToNewReportJsonProperties(nullptr), "");
}

TEST(JsonRecords, RequiredProperties) {
    std::string v;
    EXPECT_FALSE(sdk::NewReportJsonPropertiesBase::CheckRequiredProperty("game_name", nullptr));
    EXPECT_FALSE(sdk::NewReportJsonPropertiesBase::CheckRequiredProperty("mode_name", nullptr));
    // v is an empty string, so a required property needs a non-null pointer but not a non-empty
    // text. video_name is not required and passes with null.
    EXPECT_TRUE(sdk::NewReportJsonPropertiesBase::CheckRequiredProperty("mode_name", &v));
    EXPECT_TRUE(sdk::NewReportJsonPropertiesBase::CheckRequiredProperty("video_name", nullptr));
}

}  // namespace
