// The login sync against the stand-in: which keys go which way, the flags, the version file,
// and that no data is lost to failed uploads or bad answers.
#include <gtest/gtest.h>

#include "framework/kernel/core/global_event_type.h"
#include "net_fixture.h"

namespace gf::test {
namespace {

using testsupport::Fault;
namespace events = GlobalEventType;

struct Outcome {
    // Keys named in the requests, in request order; a key counts as downloaded here even if the
    // answer was unusable.
    std::vector<std::string> downloaded, uploaded;
    int over = 0;
};

class LoginSync : public NetTest {
protected:
    // Local version file for the user; -2: no record of the key.
    void WriteLocalVersions(const std::string& uid, const std::map<std::string, int>& versions) {
        // The folder path follows the login user id, so the id is set first, then the path
        // refreshed and the folder created, and only then the file written.
        GlobalData::SetLoginUserID(uid);
        GamePath::Instance().ReshMineGameDataPath();
        GamePath::Instance().CreateUserFolder(uid);
        std::vector<GameDataVersionRecord> records;
        for (auto& [k, v] : versions)
            if (v != -2) records.push_back({k, v});
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(FileCipher::WriteDataFile("GameDataVer", Json::ToJson(records), true));
    }
    std::map<std::string, int> FileVersions() {
        std::map<std::string, int> out;
        // Parsing without exceptions turns a missing or unreadable file into a value that is not
        // an array, and so into an empty map.
        auto tree = JsonTree::parse(FileCipher::ReadDataFile("GameDataVer", true), nullptr, false);
        if (tree.is_array())
            for (auto& r : tree)
                out[r["dataKey"].get<std::string>()] = r["versionNumber"].get<int>();
        return out;
    }
    // Runs UserLogin and lets the answers settle.
    Outcome Sync(std::int64_t uid, bool focus, bool newPlayer, bool untilOver = true) {
        // A fresh watcher starts at zero, so events of an earlier sync in the same test are not
        // counted. The transcript index taken next does the same for requests.
        auto& over = Watch(events::LoginSynDataOver);
        const auto before = server->Transcript().size();
        GameDataVersionMgr::Instance().UserLogin(uid, focus, newPlayer);
        // Pass false where the end event must not come; waiting for it would use up the wall-clock
        // guard and fail.
        if (untilOver) {
            EXPECT_TRUE(RunUntil([&] { return over.count() > 0; }));
        }
        // Anything still on its way arrives now.
        RunUntil([&] { return WebRequestManager::Instance().WorkingAgentCount() == 0; });
        // Leaves room for a second end event or a late follow-up request, so a count of 1 means
        // exactly once and not merely at least once.
        player->runFrames(10);
        Outcome out;
        auto t = server->Transcript();
        for (auto i = before; i < t.size(); ++i) {
            if (t[i].path == "/data/private/get")
                for (auto& k : t[i].body["keys"]) out.downloaded.push_back(k.get<std::string>());
            // The two requests differ in shape: a download lists its keys in an array, an upload
            // has an object with the keys as member names.
            if (t[i].path == "/data/private/update")
                for (auto& [k, v] : t[i].body["Datas"].items()) out.uploaded.push_back(k);
        }
        out.over = over.count();
        return out;
    }
    using Keys = std::vector<std::string>;
};

TEST_F(LoginSync, WhichKeysMoveWhichWay) {
    struct Row {
        const char* name;
        std::map<std::string, int> local;   // -2: no record
        std::map<std::string, int> remote;  // absent: the server holds nothing
        bool focus;
        Keys down, up;
    };
    // Two keys at version 3 on both sides stay still, so apart from the focus row only LevelData
    // can move.
    const std::map<std::string, int> same = {{"BoxData", 3}, {"GuideData", 3}};
    auto with = [&](std::string key, int v) {
        auto m = same;
        m[key] = v;
        return m;
    };
    // The higher version wins: local 6 against server 4 goes up, 4 against 6 comes down. A side
    // without the key receives it. Focus overrides the comparison: local 5 is above server 2, yet
    // all three keys are downloaded.
    const Row rows[] = {
        {"equal", with("LevelData", 3), with("LevelData", 3), false, {}, {}},
        {"server only", with("LevelData", -2), with("LevelData", 2), false, {"LevelData"}, {}},
        {"local only", with("LevelData", 1), same, false, {}, {"LevelData"}},
        {"local newer", with("LevelData", 6), with("LevelData", 4), false, {}, {"LevelData"}},
        {"server newer", with("LevelData", 4), with("LevelData", 6), false, {"LevelData"}, {}},
        {"focus",
         with("LevelData", 5),
         with("LevelData", 2),
         true,
         {"BoxData", "GuideData", "LevelData"},
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A user for each row, so that no row sees the server data or version file of another.
        const std::string userId = std::string("u-") + row.name;
        auto user = Login(userId);
        for (auto& [k, v] : row.remote) server->SetUserData(userId, k, "{\"" + k + "\":1}", v);
        // Local files go by the numeric uid from the login answer, while the server's data is
        // addressed by the user id string.
        WriteLocalVersions(std::to_string(user.uid), row.local);
        auto out = Sync(user.uid, row.focus, false);
        EXPECT_EQ(out.downloaded, row.down);
        EXPECT_EQ(out.uploaded, row.up);
        EXPECT_EQ(out.over, 1) << "GF_LoginSynDataOver exactly once";
        // Whatever moved, both sides now hold the same versions.
        auto local = FileVersions();
        // The versions used are above zero, so a key missing from the file, which reads as 0 here,
        // fails the check.
        for (auto& [k, v] : server->UserVersions(userId)) EXPECT_EQ(local[k], v) << k;
        if (!row.down.empty()) {
            EXPECT_EQ(Model<LevelData>().state, "{\"LevelData\":1}");
        }
    }
}

TEST_F(LoginSync, AnalyticsRecordsOfASync) {
    std::vector<LoginSyncReport> reports;
    NetLinks::SetHooks(
        {.reportLoginSync = [&](const LoginSyncReport& r) { reports.push_back(r); }});
    auto user = Login("rita");
    server->SetUserData("rita", "LevelData", "{}", 4);
    server->SetUserData("rita", "GuideData", "{}", 0);
    // One key for each case: LevelData 1 against 4 comes down, BoxData is unknown to the server
    // and goes up, GuideData is 0 on both sides and stays.
    WriteLocalVersions(std::to_string(user.uid),
                       {{"LevelData", 1}, {"BoxData", 2}, {"GuideData", 0}});
    // Has to follow WriteLocalVersions(), which sets the login user to this player. The sync then
    // finds another last user and reports the change.
    GlobalData::SetLoginUserID("someone-else");
    auto out = Sync(user.uid, false, false);
    ASSERT_EQ(out.over, 1);
    std::vector<std::string> names;
    for (auto& r : reports) {
        names.push_back(r.name);
        // Each record carries the new user's uid, even the one about the change; the previous user
        // appears only in lastUid.
        EXPECT_EQ(r.uid, std::to_string(user.uid)) << r.name;
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{
                  "login_startsyndata", "login_SynDatachangeuser", "login_synData_needUpdateData",
                  "login_syndata_needuploaddata", "login_syndata_actionsuccess"}));
    EXPECT_EQ(reports[0].isFocusUpdate, 0);
    EXPECT_EQ(reports[0].isNewPlayer, 0);
    EXPECT_EQ(reports[1].lastUid, "someone-else");
    // Each key in the list is followed by an asterisk, so even a single key has one.
    EXPECT_EQ(reports[2].keys, "LevelData*");
    EXPECT_EQ(reports[3].keys, "BoxData*");
}

TEST_F(LoginSync, ANewUnboundPlayerUploadsEverythingAndBindsTheLocalData) {
    Model<LevelData>().state = "{\"lv\":7}";
    Model<BoxData>().state = "{\"box\":2}";
    Model<GuideData>().state = "{\"g\":1}";
    // The casts give the braced list one element type; three different pointer types would not
    // compile in a range-for.
    for (auto* m :
         {static_cast<TextModel*>(&Model<LevelData>()), static_cast<TextModel*>(&Model<BoxData>()),
          static_cast<TextModel*>(&Model<GuideData>())})
        m->OnSave();  // offline: into the shared folder
    // A copy taken before the login, to compare with the user's own path afterwards. File names
    // are appended directly, so the path ends in a separator.
    const std::string shared = GamePath::Instance().MineGameDataBasePath;
    ASSERT_TRUE(fs::exists(shared + "LevelData.txt"));
    // The starting condition: the local data is not yet bound to an account. The sync turns this
    // to 1.
    ASSERT_EQ(GlobalData::IsSynLocalData(), 0);
    auto user = Login("newbie");
    auto out = Sync(user.uid, false, true);
    // Sorted because the order of the uploads is not what is checked here.
    std::sort(out.uploaded.begin(), out.uploaded.end());
    EXPECT_EQ(out.uploaded, (Keys{"BoxData", "GuideData", "LevelData"}));
    EXPECT_TRUE(out.downloaded.empty());
    EXPECT_EQ(GlobalData::IsSynLocalData(), 1);
    const std::string mine = GamePath::Instance().MineGameDataPath;
    EXPECT_NE(mine, shared);
    // The data was saved only in the shared folder before the login, so finding these files shows
    // that the sync brought it into the user's folder.
    for (const char* key : {"LevelData", "BoxData", "GuideData"})
        EXPECT_TRUE(fs::exists(mine + key + ".txt")) << key;
    EXPECT_EQ(server->UserData("newbie")["LevelData"], "{\"lv\":7}");
    EXPECT_TRUE(Logged("Login:账号数据同步 强制上传数据完成，把本地数据标识成无法再次绑定"));
}

TEST_F(LoginSync, ADownloadWithoutAServerVersionKeepsTheLocalRecord) {
    auto user = Login("nover");
    server->SetUserData("nover", "LevelData", "{\"lv\":3}", 5);
    server->SetUserData("nover", "BoxData", "{}", 0);
    server->SetUserData("nover", "GuideData", "{}", 0);
    // LevelData at 1 against 5 must come down; the other two are 0 on both sides and cause no
    // traffic.
    WriteLocalVersions(std::to_string(user.uid),
                       {{"LevelData", 1}, {"BoxData", 0}, {"GuideData", 0}});
    // Only the download answer loses its versions. The version query before it is intact, so the
    // sync still picks LevelData.
    server->Script("/data/private/get", Fault::NoVersions, 1);
    auto out = Sync(user.uid, false, false);
    EXPECT_EQ(out.downloaded, Keys{"LevelData"});
    EXPECT_EQ(Model<LevelData>().state, "{\"lv\":3}");
    EXPECT_TRUE(Logged("GameData:数据[LevelData]版本号异常[-1]"));
    // The text is taken over but the version is not: the file keeps 1 against the server's 5,
    // which still reads as server newer.
    EXPECT_EQ(FileVersions()["LevelData"], 1) << "the record stays as it was";
    EXPECT_EQ(out.over, 1);
}

TEST_F(LoginSync, ALateAnswerAfterCloseOnlyLogs) {
    auto user = Login("closer");
    server->SetUserData("closer", "LevelData", "{}", 4);
    // Holds the first request of the sync, so the module can be closed while the answer is
    // outstanding.
    server->Script("/data/private/version", Fault::NoAnswer);
    auto& over = Watch(events::LoginSynDataOver);
    const auto before = server->Transcript().size();
    GameDataVersionMgr::Instance().UserLogin(user.uid, false, false);
    player->runFrames(1);
    // One frame has sent the request; its arrival is awaited without further frames, so the client
    // cannot move on before the close.
    ASSERT_TRUE(WaitFor([&] { return server->HeldCount() == 1; }));
    // Must come before the release, or the answer would arrive at a sync that is still open.
    GameDataVersionMgr::Instance().CloseSynData();
    server->ReleaseHeld();
    ASSERT_TRUE(RunUntil([&] { return Logged("数据同步模块被关闭"); }));
    player->runFrames(10);
    EXPECT_EQ(over.count(), 0);
    auto t = server->Transcript();
    // Only the version query was sent: the late answer, although it shows newer server data,
    // starts no download or upload.
    for (auto i = before; i < t.size(); ++i) EXPECT_EQ(t[i].path, "/data/private/version");
}

TEST_F(LoginSync, BadDownloadsNeverReachTheManagers) {
    auto user = Login("typo");
    server->SetUserData("typo", "LevelData", "{\"lv\":8}", 5);
    // -2 leaves these two without a record, and the server has none either, so LevelData is the
    // only key in play.
    WriteLocalVersions(std::to_string(user.uid),
                       {{"LevelData", 1}, {"BoxData", -2}, {"GuideData", -2}});
    Model<LevelData>().state = "mine";
    server->Script("/data/private/get", Fault::WrongTypes);
    // The last argument skips the wait for the end event, which must not come while a key is still
    // to download.
    auto out = Sync(user.uid, false, false, false);
    EXPECT_EQ(out.over, 0) << "the key is still to download";
    EXPECT_EQ(Model<LevelData>().state, "mine");
    EXPECT_TRUE(GameDataVersionMgr::Instance().IsSyncing());
    // The version must not rise with a rejected text. At 5 the key would look up to date and the
    // server's data would not be fetched.
    EXPECT_EQ(FileVersions()["LevelData"], 1);
}

TEST_F(LoginSync, VersionsOfSavesAndTheFile) {
    auto& sync = GameDataVersionMgr::Instance();
    // The first call for a key creates its record at 0; from the second on, each call adds one.
    sync.AddGameVer("LevelData");
    EXPECT_EQ(sync.LocalVersions().at("LevelData").versionNumber, 0);
    sync.AddGameVer("LevelData");
    EXPECT_EQ(sync.LocalVersions().at("LevelData").versionNumber, 1);
    EXPECT_EQ(FileVersions()["LevelData"], 1);
    // The file is enciphered and written in key order.
    sync.AddGameVer("BoxData");
    // BoxData was added last but stands first, so the file does not depend on the order of the
    // saves.
    EXPECT_EQ(
        FileCipher::ReadDataFile("GameDataVer", true),
        R"([{"dataKey":"BoxData","versionNumber":0},{"dataKey":"LevelData","versionNumber":1}])");
    sync.AddGameVer("");
    EXPECT_TRUE(Logged("GameData:AddGameVer时，DataKey为空"));
}

// Uploads that fail keep the local text and its higher version; the next login's sync puts it
// on the server. Newer server data comes down after the restart.
TEST_F(LoginSync, FailedUploadsAreMadeGoodAtTheNextLogin) {
    auto user = Login("zoe");
    // The first sync has to be over before the failure is scripted, so that only the later save
    // meets it.
    auto first = Sync(user.uid, false, false);
    EXPECT_EQ(first.over, 1);
    server->Script("/data/private/update", Fault::Http500);
    auto& failed = Watch(events::HttpWebRequestError);
    Model<LevelData>().state = "{\"lv\":42}";
    Model<LevelData>().OnSave();
    // Waits until the upload has really failed; a restart before that would cut it off instead.
    ASSERT_TRUE(RunUntil([&] { return failed.count() == 1; }));
    EXPECT_NE(server->UserData("zoe")["LevelData"], "{\"lv\":42}");
    const int localVersion = FileVersions()["LevelData"];

    Restart();
    // The scripted failure outlasts Restart(), and the upload of the next sync would meet it
    // again.
    server->ClearScripts();
    server->SetUserData("zoe", "GuideData", "{\"g\":9}", 7);
    // Checked before the login, so the text can only come from the local file read when the pool
    // started.
    EXPECT_EQ(Model<LevelData>().state, "{\"lv\":42}") << "the local file survived";
    user = Login("zoe");
    auto second = Sync(user.uid, false, false);
    EXPECT_EQ(second.over, 1);
    // Both directions in one sync: the save made offline goes up, the data changed on the server
    // comes down, and the untouched BoxData does not move.
    EXPECT_EQ(second.uploaded, Keys{"LevelData"});
    EXPECT_EQ(second.downloaded, Keys{"GuideData"});
    EXPECT_EQ(server->UserData("zoe")["LevelData"], "{\"lv\":42}");
    EXPECT_EQ(Model<GuideData>().state, "{\"g\":9}");
    EXPECT_GE(localVersion, 0);
    // A downloaded key takes over the server's version number and does not count up from its own.
    EXPECT_EQ(FileVersions()["GuideData"], 7);
}

}  // namespace
}  // namespace gf::test
