/*
 * Runs the data managers against real files in a temporary folder, from saving a text through the
 * cipher to reading it back, exchanging it with a server and shutting down. A manager's own OnSave
 * and OnInit start the file traffic, while DataSync's hooks stand for the login and the server and
 * decide whether a save is skipped, written or uploaded. The pool, the registered types, the hooks
 * and the folder functions are static, so the fixture resets them on both sides of every test.
 * Most results are read from the log lines the base fixture collects, which is why tests clear
 * those lines before the step they measure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "../core/kernel_fixture.h"
#include "framework/data/encoding/file_bytes.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/kernel/datamgr/data_sync.h"
#include "framework/kernel/datamgr/mine_game_logic_module.h"

namespace gf::test {

namespace fs = std::filesystem;

// A manager whose state is one text.
class ProgressManager : public DataManagerBase {
public:
    void OnInit() override {
        // Counted so that the pool tests can tell a manager that was initialised from one that was
        // only constructed.
        ++inits;
        // With false the text comes from the local file and reaches state through
        // UpdateDataCallBack; with true the server is asked instead.
        UpdataData(false);
    }
    // OnSave returns nothing, so the result of SaveLocalData is kept here for tests that need to
    // see a failed write.
    void OnSave() override { lastSaved = SaveLocalData(state); }
    void OnRelease() override { ++releases; }
    void UpdateDataCallBack(const std::string& json) override { state = json; }
    std::string state;
    bool lastSaved = false;
    int inits = 0;
    int releases = 0;
};
// Separate types are needed although they add nothing: the pool finds a manager by its type, and
// the file takes its name from the class, as in SharedManager.txt.
class OtherGameManager : public ProgressManager {};
class SharedManager : public ProgressManager {};
class FailingManager : public ProgressManager {
public:
    // The text of the exception has to turn up in the pool's log line, next to the name of the
    // manager that threw.
    void OnSave() override { throw std::runtime_error("disk on fire"); }
};

class DataManagerTest : public KernelTest {
protected:
    DataManagerTest() {
        fs::create_directories(userDir);
        fs::create_directories(sharedDir);
        // These functions capture the fixture, so the destructor has to replace them before the
        // fixture's memory goes. dataFolder picks the folder by the manager's userData flag.
        FileCipher::SetLocalData({
            .dataFolder = [this](bool user) { return user ? userDir : sharedDir; },
            .clearFolders =
                [this] {
                    return std::vector<fs::path>{userDir, sharedDir};
                },
            .disableSaving = [] { DataManagerPool::SetSaveDisabled(true); },
        });
        // The pool creates only types registered under this same name; a type registered for
        // "another" stays out.
        AppSetting::SetMineGameName("proj_tesk");
        DataManagerPool::ClearModelTypes();
        DataManagerPool::Instance().Reset();
        DataSync::SetHooks({});
    }
    // The pool is emptied first, while the hooks and folders that its managers use are still in
    // place.
    ~DataManagerTest() override {
        DataManagerPool::Instance().Reset();
        DataManagerPool::ClearModelTypes();
        DataSync::SetHooks({});
        FileCipher::SetLocalData({});
    }
    // Initialised after the base class, so dir is ready, and before the constructor body, which
    // creates both folders.
    fs::path userDir = fs::path(dir) / "user";
    fs::path sharedDir = fs::path(dir) / "shared";
    // Counts the log line of a file write. It covers everything since the last lines.clear(), so
    // clear first when only the next save matters.
    int Writes() const { return CountLogged("Login:存储本地数据文件"); }
    // A login flow exists and is idle: unchanged texts are skipped.
    static void IdleLoginFlow() {
        // Both answers are needed: a login flow must exist and must not be running. Empty hooks
        // mean no login flow at all.
        DataSync::SetHooks(
            {.hasLoginProcedure = [] { return true; }, .isLogining = [] { return false; }});
    }
};

TEST_F(DataManagerTest, SaveFileIsEncipheredAndReadsBack) {
    ProgressManager saver;
    // The name is not ASCII, so the round trip also has to keep multi-byte text intact.
    saver.state = R"({"level":3,"name":"奶茶"})";
    saver.OnSave();
    ASSERT_TRUE(saver.lastSaved);
    fs::path file = userDir / "ProgressManager.txt";
    ASSERT_TRUE(fs::exists(file));
    auto bytes = fileio::readBytes(file);
    ASSERT_TRUE(bytes);
    // The key would stand in the raw bytes as it is if the JSON were stored in plain form.
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()).find("level"), std::string::npos)
        << "the file is enciphered";
    EXPECT_EQ(FileCipher::ReadGameDataFile(file), saver.state);

    // A new object shares nothing with the saver, so its state can come only from the file.
    ProgressManager reader;
    reader.OnInit();
    EXPECT_EQ(reader.state, saver.state);

    // Shared (not the user's) data goes to the game's folder.
    SharedManager shared;
    // The flag must be set before OnSave, since it selects the folder the file goes to.
    shared.userData = false;
    shared.state = "s";
    shared.OnSave();
    EXPECT_TRUE(fs::exists(sharedDir / "SharedManager.txt"));
}

// A save writes only a changed text: one saved before, or the one the file held at the start,
// costs no write (with or without a login flow), unless a login runs.
TEST_F(DataManagerTest, UnchangedTextIsNotWrittenAgain) {
    ProgressManager m;
    m.state = "a";
    m.OnSave();
    m.OnSave();
    EXPECT_EQ(Writes(), 1) << "without a login flow";
    EXPECT_TRUE(Logged("[ProgressManager]数据没有发生变化，不存储"));

    IdleLoginFlow();
    // m still remembers "a" from the saves above, so the very first save under the new hooks is
    // already a repeat.
    lines.clear();
    m.OnSave();
    EXPECT_EQ(Writes(), 0) << "with an idle login flow";
    m.state = "b";
    m.OnSave();
    EXPECT_EQ(Writes(), 1);

    // A new run reads the file: saving what it read writes nothing.
    DataSync::SetHooks({});
    ProgressManager next;
    // Reading counts as knowing the text: the file holds "b", next takes "b" into state, and its
    // first save finds no difference.
    next.OnInit();
    lines.clear();
    next.OnSave();
    EXPECT_EQ(Writes(), 0) << "the file already holds it";

    // While a login runs, saves are never skipped.
    DataSync::SetHooks(
        {.hasLoginProcedure = [] { return true; }, .isLogining = [] { return true; }});
    lines.clear();
    // m last saved "b" and the file holds "b", so only the running login can be the reason for
    // this write.
    m.OnSave();
    EXPECT_EQ(Writes(), 1);
}

// A file that does not read is kept aside under a name of its own with one error line, the
// manager starts from nothing, and only then does a save write a new file.
TEST_F(DataManagerTest, DamagedFileIsKeptAsideBeforeTheNextSave) {
    // Adds a check of the content, so that a text which deciphers correctly can still be judged
    // damaged.
    class CheckedManager : public ProgressManager {
    public:
        // On refusal the reason must be put into why, because it becomes part of the error line.
        bool ReadsAsRecord(const std::string& text, std::string* why) const override {
            if (text.starts_with("{")) return true;
            *why = "no record";
            return false;
        }
    };
    const fs::path file = userDir / "CheckedManager.txt";
    // One way to spoil the file, with the piece of text the error line must contain for it.
    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* reason;
    };
    // The four cases fail at different stages: deciphering, an empty file, a folder under the
    // file's name, and the manager's own check. The last one goes through WriteDataFile, so its
    // cipher text is valid and only "plain" itself is refused.
    const std::vector<Case> cases = {
        {"not cipher text", [&] { std::ofstream(file) << "[}"; }, "not valid cipher text"},
        {"empty", [&] { std::ofstream{file}; }, "the file is empty"},
        {"a folder", [&] { fs::create_directories(file / "x"); }, "a folder stands in its place"},
        {"no record",
         [&] { ASSERT_TRUE(FileCipher::WriteDataFile("CheckedManager", "plain", true)); },
         "no record"},
    };
    for (const auto& c : cases) {
        // Removes the copy and the saved file of the case before, otherwise the count of kept
        // copies below would grow with each round.
        for (const auto& e : fs::directory_iterator(userDir)) fs::remove_all(e.path());
        c.damage();
        // Cleared after the damage is done, so the single error line counted below belongs to
        // OnInit.
        lines.clear();
        CheckedManager m;
        m.OnInit();
        EXPECT_EQ(m.state, "") << c.what;
        EXPECT_EQ(m.loadState, FileCipher::DataFile::State::Damaged) << c.what;
        EXPECT_EQ(CountLogged("读取[CheckedManager]本地文件发生异常:"), 1) << c.what;
        EXPECT_TRUE(Logged(c.reason)) << c.what;
        // Each name with the prefix adds one, as true converts to 1.
        int kept = 0;
        for (const auto& e : fs::directory_iterator(userDir))
            kept += e.path().filename().string().starts_with("CheckedManager.txt.corrupt-");
        EXPECT_EQ(kept, 1) << c.what;
        // "{}" passes the check above. In the folder case this save also shows that the folder was
        // moved away, since a file could not take its name otherwise.
        m.state = "{}";
        m.OnSave();
        EXPECT_EQ(FileCipher::ReadDataFile("CheckedManager", true), "{}") << c.what;
    }
    // A second bad file beside the first copy gets a name of its own.
    std::ofstream(file) << "[}";
    CheckedManager again;
    again.OnInit();
    int kept = 0;
    for (const auto& e : fs::directory_iterator(userDir))
        kept += e.path().filename().string().starts_with("CheckedManager.txt.corrupt-");
    EXPECT_EQ(kept, 2);
}

TEST_F(DataManagerTest, FailedWriteIsRetriedByTheNextSave) {
    // Unchanged texts are skipped in this state, so the second save is written only if the failed
    // one was not remembered as saved.
    IdleLoginFlow();
    // The user's folder cannot be made: a file stands in its place.
    fs::remove_all(userDir);
    // A plain file under the folder's name makes the write fail whatever the user's permissions
    // are.
    std::ofstream(userDir) << "not a folder";
    ProgressManager m;
    m.state = "progress";
    m.OnSave();
    EXPECT_FALSE(m.lastSaved) << "the failure reaches the caller";
    EXPECT_TRUE(Logged("存储本地文件发生异常"));
    // The hash may be recorded only after a successful write. If it were set here, the next save
    // of "progress" would look unchanged and the text would never reach the disk.
    EXPECT_TRUE(m.lastSavedHash.empty());

    fs::remove(userDir);
    fs::create_directories(userDir);
    lines.clear();
    m.OnSave();  // same text
    EXPECT_TRUE(m.lastSaved);
    EXPECT_EQ(Writes(), 1) << "the unchanged text is written, as the last write failed";
    EXPECT_EQ(FileCipher::ReadDataFile("ProgressManager", true), "progress");
}

TEST_F(DataManagerTest, AccountTypesAndServerUse) {
    // One account type with what a save must do for it: None writes only the file, TryGame and
    // OnlyLogin leave no trace, and Tourist and Account both write and upload.
    struct Case {
        AccountType type;
        bool server;
        bool fileWritten;
        int uploads;
    };
    const std::vector<Case> cases = {
        {AccountType::None, false, true, 0},       {AccountType::TryGame, false, false, 0},
        {AccountType::OnlyLogin, false, false, 0}, {AccountType::Tourist, true, true, 1},
        {AccountType::Account, true, true, 1},
    };
    for (const auto& c : cases) {
        // The folder itself is removed as well, so the cases that expect a file also show that a
        // save creates the folder.
        fs::remove_all(userDir);
        // The hooks below refer to these lists and to c, so every round installs its own hooks
        // before it saves.
        std::vector<std::string> versions, uploads;
        DataSync::SetHooks({
            .accountType = [&] { return c.type; },
            .isUseServer = [&] { return c.server; },
            .addGameVer = [&](const std::string& k) { versions.push_back(k); },
            .upload = [&](const std::string& k, const std::string&) { uploads.push_back(k); },
        });
        ProgressManager m;
        m.state = "x";
        m.OnSave();
        EXPECT_EQ(fs::exists(userDir / "ProgressManager.txt"), c.fileWritten) << int(c.type);
        EXPECT_EQ(int(uploads.size()), c.uploads) << int(c.type);
        // The version goes up once for each upload, and not at all when nothing is uploaded.
        EXPECT_EQ(int(versions.size()), c.uploads) << int(c.type);
    }
}

TEST_F(DataManagerTest, PoolCreatesTheRunningGamesManagersAndFindsThem) {
    DataManagerPool::RegisterModelType<ProgressManager>({.GameName = "proj_tesk"});
    DataManagerPool::RegisterModelType<OtherGameManager>({.GameName = "another"});
    // AutoSyn = false is what turns userData off for this manager, as checked below.
    DataManagerPool::RegisterModelType<SharedManager>({.GameName = "proj_tesk", .AutoSyn = false});
    auto& pool = DataManagerPool::Instance();
    pool.OnInit();
    EXPECT_TRUE(Logged("初始化DataManagerPool完成"));
    ASSERT_NE(pool.GetModel<ProgressManager>(), nullptr);
    EXPECT_EQ(pool.GetModel<ProgressManager>()->inits, 1);
    EXPECT_TRUE(pool.GetModel<ProgressManager>()->userData);
    EXPECT_FALSE(pool.GetModel<SharedManager>()->userData);
    EXPECT_EQ(pool.GetModel<OtherGameManager>(), nullptr);
    EXPECT_TRUE(Logged("未找到[gf::test::OtherGameManager]数据管理器"));
    // A null type is answered with null and a log line, not with a crash.
    EXPECT_EQ(pool.GetModel(nullptr), nullptr);
    EXPECT_TRUE(Logged("类型为null"));

    auto extra = std::make_shared<ProgressManager>();
    // AddModel hands back the object it was given even when it refuses it. The pool keeps its
    // first manager, so the returned pointer is no proof that the object was added.
    EXPECT_EQ(pool.AddModel(extra, true), extra);
    EXPECT_TRUE(Logged("已添加过数据管理器:gf::test::ProgressManager"));
    // The request to initialise is ignored for a refused duplicate.
    EXPECT_EQ(extra->inits, 0);
    EXPECT_NE(pool.GetModel<ProgressManager>(), extra.get());
}

TEST_F(DataManagerTest, SaveDataGoesOnPastAFailingManagerAndObeysTheSwitch) {
    auto& pool = DataManagerPool::Instance();
    pool.OnInit();
    // Added before the good manager, so the good one is saved only if the loop survives the
    // exception.
    pool.AddModel(std::make_shared<FailingManager>(), false);
    auto good = pool.AddModel(std::make_shared<ProgressManager>(), false);
    good->state = "kept";
    pool.SaveData();
    EXPECT_TRUE(Logged("保存数据[FailingManager]时发生异常=disk on fire"));
    EXPECT_TRUE(good->lastSaved);

    lines.clear();
    DataManagerPool::SetSaveDisabled(true);
    EXPECT_TRUE(Logged("禁用数据全局存储"));
    pool.SaveData();
    EXPECT_TRUE(Logged("数据存储功能被禁用了"));
    EXPECT_EQ(Writes(), 0);
}

TEST_F(DataManagerTest, ClearedDataIsNotWrittenBackByTheShutdown) {
    DataManagerPool::RegisterModelType<ProgressManager>({.GameName = "proj_tesk"});
    auto& pool = DataManagerPool::Instance();
    pool.OnInit();
    // This text stays in memory after the files are cleared, so a save during the release would
    // bring the old user's file back.
    pool.GetModel<ProgressManager>()->state = "old user";
    pool.SaveData();
    ASSERT_TRUE(fs::exists(userDir / "ProgressManager.txt"));

    FileCipher::ClearLocalData();  // a logout
    EXPECT_FALSE(fs::exists(userDir / "ProgressManager.txt"));
    // A copy of the list keeps the manager alive past the release, so its counter can still be
    // read.
    auto held = pool.Models();
    pool.OnRelease();
    EXPECT_FALSE(fs::exists(userDir / "ProgressManager.txt"));
    EXPECT_EQ(std::static_pointer_cast<ProgressManager>(held[0])->releases, 1);
    EXPECT_TRUE(pool.Models().empty());
    // The switch must not outlast the release, or a second run in the same process would save
    // nothing.
    EXPECT_FALSE(DataManagerPool::IsSaveDisabled()) << "the next run saves again";
}

TEST_F(DataManagerTest, ServerDataAndUploads) {
    std::vector<std::string> uploads, asked;
    DataSync::SetHooks({
        .isUseServer = [] { return true; },
        .upload = [&](const std::string& k,
                      const std::string& j) { uploads.push_back(k + "=" + j); },
        .requestServerData =
            [&](const std::vector<std::string>& keys) {
                asked.insert(asked.end(), keys.begin(), keys.end());
            },
    });
    DataManagerPool::RegisterModelType<ProgressManager>({.GameName = "proj_tesk"});
    auto& pool = DataManagerPool::Instance();
    pool.OnInit();  // OnInit reads the local file
    auto* m = pool.GetModel<ProgressManager>();
    m->UpdataData(true);
    EXPECT_EQ(asked, (std::vector<std::string>{"ProgressManager"}));
    // An answer from the server goes two ways: into the manager's state and into the local file.
    pool.OnServerData("ProgressManager", "from server");
    EXPECT_EQ(m->state, "from server");
    EXPECT_EQ(FileCipher::ReadDataFile("ProgressManager", true), "from server");

    lines.clear();
    m->state = "to upload";
    // The upload sends the manager's present state, not the text last written to disk.
    pool.UploadModels({"ProgressManager"});
    EXPECT_EQ(uploads, (std::vector<std::string>{"ProgressManager=to upload"}));
    EXPECT_EQ(Writes(), 0) << "an upload does not rewrite the file";
    EXPECT_TRUE(m->saveLocal);
}

// Controls tick in their registration order.
class Recorder {
public:
    // One list shared by all controls. It lives as long as the process, so each test clears it
    // before use.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
};
// The letter makes every control a type of its own, and I() then gives each its own single
// instance.
template <char N>
class Ctrl : public ControlBase<Ctrl<N>> {
public:
    void OnInit() override { Recorder::Calls().push_back(std::string("init ") + N); }
    void Updata(float dt, float) override {
        // Written as tenths in a whole number, so a step of 0.5 reads "5" and the comparison needs
        // no float text.
        Recorder::Calls().push_back(std::string("tick ") + N + " " + std::to_string(int(dt * 10)));
    }
    void OnDispose() override { Recorder::Calls().push_back(std::string("dispose ") + N); }
};

TEST_F(DataManagerTest, GameLogicModuleInitialisesTicksAndDisposesControlsInOrder) {
    Recorder::Calls().clear();
    DataManagerPool::RegisterModelType<ProgressManager>({.GameName = "proj_tesk"});
    auto& logic = GameFrameEntry::GetModule<MineGameLogicModule>();
    EXPECT_EQ(logic.Priority(), 12);
    GameFrameEntry::Initialize(logic);
    // B goes first so that registration order and alphabetical order differ in the expected list.
    logic.RegisterLogicCtr(Ctrl<'B'>::I(), false);
    logic.RegisterLogicCtr(Ctrl<'A'>::I(), false);
    // A second registration is only logged. If it were accepted, every B entry below would appear
    // twice.
    logic.RegisterLogicCtr(Ctrl<'B'>::I(), true);
    EXPECT_EQ(CountLogged("]已经被注册"), 1);
    EXPECT_TRUE(Logged("逻辑控制类[Ctrl<"));
    // With true, the managers are made before the controls are initialised, so a control's OnInit
    // can look them up.
    logic.InitCtrl(true);
    ASSERT_NE(DataManagerPool::Instance().GetModel<ProgressManager>(), nullptr)
        << "data managers exist before the controls initialise";
    GameFrameEntry::Start();
    GameFrameEntry::Update(0.5f, 0.5f);
    GameFrameEntry::Shutdown();
    EXPECT_EQ(Recorder::Calls(), (std::vector<std::string>{"init B", "init A", "tick B 5",
                                                           "tick A 5", "dispose B", "dispose A"}));
    EXPECT_TRUE(DataManagerPool::Instance().Models().empty());
    EXPECT_EQ(&Ctrl<'A'>::I(), &Ctrl<'A'>::I());
}

TEST_F(DataManagerTest, FastStartMakesNoManagersAndInitialisesNoControls) {
    Recorder::Calls().clear();
    DataManagerPool::RegisterModelType<ProgressManager>({.GameName = "proj_tesk"});
    auto& logic = GameFrameEntry::GetModule<MineGameLogicModule>();
    GameFrameEntry::Initialize(logic);
    logic.RegisterLogicCtr(Ctrl<'C'>::I(), false);
    // With false, both steps are left out: the registered type stays without an instance and
    // Ctrl<'C'> never gets its OnInit.
    logic.InitCtrl(false);
    EXPECT_TRUE(Logged("框架急速模式启动"));
    EXPECT_EQ(DataManagerPool::Instance().GetModel<ProgressManager>(), nullptr);
    EXPECT_TRUE(Recorder::Calls().empty());
}

}  // namespace gf::test
