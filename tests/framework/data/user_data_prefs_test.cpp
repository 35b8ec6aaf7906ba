/*
 * Checks a key-value store of user settings through its full cycle: load on OnInit, change in
 * memory, write on OnSave, load again. The store is static, so the fixture resets and configures
 * it around each test, and restart() repeats those steps to stand for a new program start on the
 * same folder. Configured callbacks collect the reported errors and saves. The later tests put
 * damaged files in place and check what is recovered, what is kept aside and that saving works
 * again.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/data/encoding/file_bytes.h"
#include "framework/data/user_data_prefs.h"
#include "log_capture.h"

namespace {

namespace fs = std::filesystem;
using gf::UserDataPrefs;
namespace Key = gf::UserDataKey;

class UserDataPrefsTest : public ::testing::Test {
protected:
    UserDataPrefsTest() {
        fs::remove_all(dir_);
        // The store is shared by the whole process, so state left by an earlier test has to go
        // before the new folder is set.
        UserDataPrefs::Reset();
        configure();
    }
    ~UserDataPrefsTest() override {
        // The configured callbacks capture this, so the store lets go of them while the fixture
        // still exists.
        UserDataPrefs::Reset();
        fs::remove_all(dir_);
    }
    void configure() {
        UserDataPrefs::Configure(
            {.folder = dir_ / "LocalFile/UserData",
             .saveDisabled = [this] { return disabled_; },
             .reportClientError =
                 [this](int code, const std::string& text) {
                     errors_.push_back(std::to_string(code) + " " + text);
                 },
             .reportSave = [this](const std::string& id) { saves_.push_back(id); }});
    }
    // A new start of the program on the same folder.
    void restart() {
        // Errors are cleared so that a test sees those of the latest start alone; saves_ keeps
        // counting across restarts.
        errors_.clear();
        UserDataPrefs::Reset();
        configure();
        UserDataPrefs::OnInit();
    }
    // A missing file gives a marker text, so it cannot be mistaken for an empty one.
    std::string fileText() {
        auto bytes = gf::fileio::readBytes(file());
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
    }
    fs::path file() const { return dir_ / "LocalFile/UserData/UserData.txt"; }

    // Process id and test name together keep parallel runs and the tests of one run in separate
    // folders.
    fs::path dir_ = fs::path(::testing::TempDir()) /
                    ("prefs-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    LogCapture log;
    bool disabled_ = false;
    std::vector<std::string> errors_;
    std::vector<std::string> saves_;
};

TEST_F(UserDataPrefsTest, FirstStartWithoutFile) {
    UserDataPrefs::OnInit();
    // A missing file is reported through the error callback, yet the store is usable afterwards
    // and the getters answer with their defaults.
    EXPECT_EQ(errors_, std::vector<std::string>{"1001 文件不存在"});
    EXPECT_EQ(UserDataPrefs::GetFloat(Key::SoundGameVolume, 1), 1);
    EXPECT_EQ(UserDataPrefs::GetInt(Key::LastShowEvaluateUIDay, -1), -1);
    EXPECT_EQ(UserDataPrefs::GetString(Key::LoginUserID), "");
    EXPECT_TRUE(UserDataPrefs::OnSave());
    EXPECT_EQ(fileText(), R"({"UserDataList":[]})");
    // With no login user id stored, the save is reported under this placeholder text.
    EXPECT_EQ(saves_, std::vector<std::string>{"空"});
    // A second OnInit only logs: the missing-file error is not added again.
    UserDataPrefs::OnInit();
    EXPECT_TRUE(log.has("UserDataPrefs已经初始化"));
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(UserDataPrefsTest, FileTextOfRecords) {
    UserDataPrefs::OnInit();
    UserDataPrefs::SetString(Key::LoginUserID, "10086");
    // The same key holds a text and a number side by side: both setters fill slots of one record.
    UserDataPrefs::SetInt(Key::LoginUserID, 1);
    UserDataPrefs::SetFloat(Key::SoundGameVolume, 0.5f);
    UserDataPrefs::SetFloat(Key::MusicGameVolume, 1.0f);
    // An empty text is a value of its own and is written as "", whereas a text never set is
    // written as null.
    UserDataPrefs::SetString(Key::Notice_Touchtime, "");
    ASSERT_TRUE(UserDataPrefs::OnSave());
    // Records appear in the order their keys were first set, with unset numbers as 0 and 1.0
    // written as 1.
    EXPECT_EQ(
        fileText(),
        R"({"UserDataList":[{"Key":"GF_LoginUserID","StrVar":"10086","IntVar":1,"FloatVar":0},)"
        R"({"Key":"SoundGameVolume","StrVar":null,"IntVar":0,"FloatVar":0.5},)"
        R"({"Key":"MusicGameVolume","StrVar":null,"IntVar":0,"FloatVar":1},)"
        R"({"Key":"GF_NoticeTouchtime","StrVar":"","IntVar":0,"FloatVar":0}]})");
    // Once stored, the login user id's text names the save.
    EXPECT_EQ(saves_, std::vector<std::string>{"10086"});

    restart();
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(UserDataPrefs::GetString(Key::LoginUserID), "10086");
    EXPECT_EQ(UserDataPrefs::GetInt(Key::LoginUserID), 1);
    EXPECT_EQ(UserDataPrefs::GetFloat(Key::SoundGameVolume, 1), 0.5f);
    // The stored empty text wins over the default, so the difference between "" and null survives
    // the file.
    EXPECT_EQ(UserDataPrefs::GetString(Key::Notice_Touchtime, "dflt"), "");
}

TEST_F(UserDataPrefsTest, SlotsAndIgnoredSetters) {
    UserDataPrefs::SetInt("early", 1);
    EXPECT_FALSE(UserDataPrefs::HasKey("early")) << "nothing is stored before OnInit";
    EXPECT_FALSE(UserDataPrefs::OnSave());
    UserDataPrefs::OnInit();
    UserDataPrefs::SetString(Key::LastShowEvaluateUIDay, "text");
    // The number slots cannot tell "not set" from 0, so once the record exists the default -1 no
    // longer applies. The text slot can be absent and still falls back to its default.
    EXPECT_EQ(UserDataPrefs::GetInt(Key::LastShowEvaluateUIDay, -1), 0)
        << "a record made by another slot reads that type's zero";
    EXPECT_EQ(UserDataPrefs::GetString(Key::Vibration, "dflt"), "dflt");
    UserDataPrefs::SetInt(Key::Vibration, 2);
    EXPECT_EQ(UserDataPrefs::GetString(Key::Vibration, "dflt"), "dflt") << "text slot absent";
    // An absent text and an empty key are ignored and create no record.
    UserDataPrefs::SetString("x", std::nullopt);
    UserDataPrefs::SetInt("", 5);
    EXPECT_FALSE(UserDataPrefs::HasKey("x"));
    EXPECT_FALSE(UserDataPrefs::HasKey(""));
    UserDataPrefs::DeleteKey(Key::Vibration);
    EXPECT_FALSE(UserDataPrefs::HasKey(Key::Vibration));
    EXPECT_TRUE(UserDataPrefs::HasKey(Key::LastShowEvaluateUIDay));
    UserDataPrefs::DeleteAll();
    EXPECT_FALSE(UserDataPrefs::HasKey(Key::LastShowEvaluateUIDay));
}

TEST_F(UserDataPrefsTest, QuoteAndBackslashSurviveARestart) {
    UserDataPrefs::OnInit();
    // Holds a quote, a backslash and the brackets that end a record and a list. Unescaped, it
    // would close the string early and spoil the records after it.
    const std::string id = "u\"1\\2\"}],{:";
    UserDataPrefs::SetString(Key::LoginUserID, id);
    UserDataPrefs::SetString("path\\\"key", "C:\\x\n");
    UserDataPrefs::SetInt(Key::Vibration, 1);
    ASSERT_TRUE(UserDataPrefs::OnSave());
    restart();
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(UserDataPrefs::GetString(Key::LoginUserID), id);
    EXPECT_EQ(UserDataPrefs::GetString("path\\\"key"), "C:\\x\n");
    EXPECT_EQ(UserDataPrefs::GetInt(Key::Vibration), 1) << "the settings after the quote survive";
}

TEST_F(UserDataPrefsTest, UnchangedContentIsWrittenOnce) {
    UserDataPrefs::OnInit();
    UserDataPrefs::SetInt(Key::Day, 3);
    ASSERT_TRUE(UserDataPrefs::OnSave());
    // Deleting the file by hand makes a second write visible: if the save wrote again, the file
    // would be back.
    fs::remove(file());
    EXPECT_TRUE(UserDataPrefs::OnSave());
    EXPECT_FALSE(fs::exists(file())) << "the second save wrote nothing";
    EXPECT_TRUE(log.has("UserData数据没有发生变化，不存储"));
    // The skipped save returns true but is not reported.
    EXPECT_EQ(saves_.size(), 1u);
}

TEST_F(UserDataPrefsTest, SavingDisabled) {
    UserDataPrefs::OnInit();
    // The callback is asked when saving, so changing the flag after OnInit still takes effect.
    disabled_ = true;
    EXPECT_FALSE(UserDataPrefs::OnSave());
    EXPECT_TRUE(log.has("UserDataPrefs数据存储功能被禁用了"));
    EXPECT_FALSE(fs::exists(file()));
}

// A save that fails part-way leaves the previous file whole, and the next save writes again.
TEST_F(UserDataPrefsTest, FailedSaveKeepsOldFileAndIsRetried) {
    UserDataPrefs::OnInit();
    UserDataPrefs::SetInt(Key::CommonGold, 100);
    ASSERT_TRUE(UserDataPrefs::OnSave());
    const std::string old = fileText();

    // Killed after writing the temporary file, before the rename: the old file is untouched.
    std::ofstream(fs::path(file()) += ".tmp") << R"({"UserDataList":[{"Key":"GF_Com)";
    // The start reads UserData.txt and takes no notice of the cut-off .tmp beside it.
    restart();
    EXPECT_EQ(UserDataPrefs::GetInt(Key::CommonGold), 100);

    // The write itself fails (the temporary file cannot be made).
    fs::remove(fs::path(file()) += ".tmp");
    // A folder under the temporary file's name keeps that file from being opened for writing,
    // which makes the save fail before the real file is touched.
    fs::create_directories(fs::path(file()) += ".tmp");
    UserDataPrefs::SetInt(Key::CommonGold, 250);
    EXPECT_FALSE(UserDataPrefs::OnSave());
    EXPECT_EQ(fileText(), old);
    fs::remove_all(fs::path(file()) += ".tmp");
    // Content that failed to be written must not count as saved, or this call would be skipped as
    // unchanged and the 250 lost.
    EXPECT_TRUE(UserDataPrefs::OnSave()) << "the digest was not taken by the failed write";
    restart();
    EXPECT_EQ(UserDataPrefs::GetInt(Key::CommonGold), 250);
}

TEST_F(UserDataPrefsTest, CorruptFileIsKeptAside) {
    // Covers wrong number types, cut-off text and mismatched brackets. 1E+39 is valid JSON but
    // beyond the largest float, about 3.4E+38.
    const std::pair<const char*, const char*> files[] = {
        {"{\"UserDataList\":[{\"Key\":\"a\",\"IntVar\":1.5}]}", "not an integer"},
        {"{\"UserDataList\":[{\"Key\":\"a\"", "cut off"},
        {"garbage", "not JSON"},
        {"", "empty"},
        {"[}", "a brace for an array element"},
        {"{\"UserDataList\":[}", "a brace for the list's element"},
        {"{\"UserDataList\":[{\"Key\":\"a\",\"FloatVar\":1E+39}]}", "no float"},
    };
    // Very deep nesting must end in a parse error and not exhaust the stack. The string is a named
    // variable because the list below keeps only a pointer into it.
    const std::string deep(100000, '[');
    std::vector<std::pair<const char*, const char*>> all(std::begin(files), std::end(files));
    all.emplace_back(deep.c_str(), "nested 100000 deep");
    for (auto [content, what] : all) {
        // Removes the copy kept aside in the previous round, so that exactly one is expected each
        // time.
        fs::remove_all(dir_);
        ASSERT_TRUE(gf::fileio::writeText(file(), content));
        restart();
        EXPECT_EQ(errors_, std::vector<std::string>{"1001 数据解析失败"}) << what;
        EXPECT_FALSE(fs::exists(file())) << what;
        int kept = 0;
        for (auto& entry : fs::directory_iterator(file().parent_path())) {
            if (entry.path().filename().string().starts_with("UserData.txt.corrupt-")) {
                ++kept;
                // The copy has the full length of the bad content, so nothing is cut off in moving
                // it aside.
                EXPECT_EQ(gf::fileio::readBytes(entry.path()).value().size(), std::strlen(content));
            }
        }
        EXPECT_EQ(kept, 1) << what;
        EXPECT_TRUE(log.has("UserData.txt 无法解析：" + file().string())) << what;
        EXPECT_TRUE(log.has("，已保留为：")) << what;
        EXPECT_TRUE(UserDataPrefs::Snapshot().UserDataList.empty()) << what;
        EXPECT_TRUE(UserDataPrefs::OnSave()) << "play goes on with an empty store";
    }
}

// A file cut off mid-write (a crash, a full disk) keeps every record that closed before the cut;
// the one the cut went through is dropped whole, and the file itself is still kept aside.
TEST_F(UserDataPrefsTest, CutOffFileKeepsItsCompleteRecords) {
    const std::string whole =
        R"({"UserDataList":[{"Key":"SoundGameVolume","StrVar":null,"IntVar":0,"FloatVar":0.5},)"
        R"({"Key":"GF_Vibration","StrVar":null,"IntVar":1,"FloatVar":0},)"
        R"({"Key":"GF_LoginUserID","StrVar":"10086","IntVar":1,"FloatVar":0.25}]})";
    // Offset of the third record's opening brace; the lengths below are counted from here or from
    // the end of the text.
    const std::size_t third = whole.find(R"({"Key":"GF_LoginUserID")");
    struct Case {
        std::size_t length;
        int records;
    };
    // A record counts once its closing brace is there. Cutting 3 characters leaves 0.25 intact but
    // no brace, so 2 records remain; cutting 2 keeps the brace and gives 3.
    const Case cases[] = {
        {third + 10, 2},        // inside the third record's key text
        {whole.size() - 6, 2},  // inside its last number: 0.25 may have been 0.2567
        {whole.size() - 3, 2},  // after the number, before the record's brace
        {whole.size() - 2, 3},  // the list is cut, every record closed
        {third - 1, 2},         // right after the second record
        {30, 0},                // inside the first record
    };
    for (const Case& c : cases) {
        fs::remove_all(dir_);
        ASSERT_TRUE(gf::fileio::writeText(file(), whole.substr(0, c.length)));
        restart();
        EXPECT_EQ(errors_, std::vector<std::string>{"1001 数据解析失败"}) << c.length;
        EXPECT_FALSE(fs::exists(file())) << "kept aside: " << c.length;
        EXPECT_EQ(int(UserDataPrefs::Snapshot().UserDataList.size()), c.records) << c.length;
        if (c.records >= 2) {
            EXPECT_FLOAT_EQ(UserDataPrefs::GetFloat(Key::SoundGameVolume, 1), 0.5f);
            EXPECT_EQ(UserDataPrefs::GetInt(Key::Vibration), 1);
        }
        // The key may have been read in full before the cut, but a partly read record must not
        // appear with zeros for its missing values.
        if (c.records == 2) {
            EXPECT_FALSE(UserDataPrefs::HasKey(Key::LoginUserID)) << c.length;
        }
        // The recovery line is expected only if something was recovered; the cut at 30 falls
        // within the first record and leaves none.
        if (c.records > 0) {
            EXPECT_TRUE(log.has("恢复了" + std::to_string(c.records) + "条完整记录")) << c.length;
        }
    }
    // The next save writes the recovered records as a whole file.
    ASSERT_TRUE(gf::fileio::writeText(file(), whole.substr(0, third + 10)));
    restart();
    // No setter was called since loading, yet this save has to write, because the damaged file was
    // moved away and the recovered records exist in memory alone.
    ASSERT_TRUE(UserDataPrefs::OnSave());
    restart();
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(UserDataPrefs::GetInt(Key::Vibration), 1);
}

// A folder standing where the file should be is moved aside like a bad file, so the next save
// can write the file.
TEST_F(UserDataPrefsTest, FolderInPlaceOfTheFileIsMovedAside) {
    // Creating a subfolder makes the file's own path a folder that is not empty, so it cannot
    // simply be removed or overwritten like a file.
    fs::create_directories(file() / "inside");
    restart();
    EXPECT_EQ(errors_, std::vector<std::string>{"1001 数据解析失败"});
    EXPECT_TRUE(log.has("a folder stands in its place"));
    EXPECT_FALSE(fs::exists(file()));
    UserDataPrefs::SetInt(Key::Vibration, 1);
    EXPECT_TRUE(UserDataPrefs::OnSave());
    EXPECT_TRUE(fs::is_regular_file(file()));
}

TEST_F(UserDataPrefsTest, LoadSkipsEmptyKeysAndLaterDuplicatesWin) {
    ASSERT_TRUE(gf::fileio::writeText(
        file(),
        R"({"UserDataList":[{"Key":"","IntVar":9},{"Key":"a","IntVar":1},{"Key":"b","IntVar":2},{"Key":"a","IntVar":3}]})"));
    UserDataPrefs::OnInit();
    EXPECT_FALSE(UserDataPrefs::HasKey(""));
    // The later value replaces the earlier one, but the record keeps its first place: a (3), then
    // b (2).
    EXPECT_EQ(UserDataPrefs::GetInt("a"), 3);
    auto records = UserDataPrefs::Snapshot().UserDataList;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Key, "a");
}

TEST(UserDataPrefsPath, DefaultsToTheLocalFileFolder) {
    auto dir = fs::path(::testing::TempDir()) / ("prefs-path-" + std::to_string(::getpid()));
    // Without a configured folder, the path is built from the player's persistent folder, so a
    // player must exist here.
    eng::Player player({.headless = true, .persistentDir = dir, .logToFile = false});
    // Drops a folder configured by an earlier test, which would otherwise take the place of the
    // default.
    UserDataPrefs::Reset();
    EXPECT_EQ(UserDataPrefs::FilePath(), dir / "LocalFile/UserData/UserData.txt");
    fs::remove_all(dir);
}

}  // namespace
