/*
 * Checks how the player's two root folders, the game name and the user id are turned into the
 * paths the game reads and writes, and how the settings behind them are loaded. AppSetting and
 * GamePath build the paths, and KeywordEncryption can swap the game name for another folder name.
 * Names that could lead out of their folder are refused and logged. The game name, the keyword
 * table and the user id source are process-wide, so the fixture sets them anew for each test.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_path.h"
#include "framework/kernel/core/keyword_encryption.h"
#include "framework/kernel/core/safe_name.h"
#include "framework/kernel/core/update_manager.h"
#include "kernel_fixture.h"

namespace gf::test {

namespace fs = std::filesystem;

class AppSettingTest : public KernelTest {
protected:
    // The base class has already made a player without a content folder. It is destroyed first, so
    // that two players don't exist side by side, and then replaced by one that knows both folders.
    AppSettingTest() {
        player.reset();
        player = std::make_unique<eng::Player>(eng::PlayerOptions{
            .headless = true, .contentDir = content, .persistentDir = dir, .logToFile = false});
        fs::create_directories(content);
        AppSetting::SetMineGameName("milktea");
        KeywordEncryption::Clear();
        GamePath::SetUserIdSource({});
    }
    // The source is static and may hold a lambda that refers to a test's own variables, so it must
    // not outlive the test.
    ~AppSettingTest() override { GamePath::SetUserIdSource({}); }
    // Makes the missing parent folders first, since opening an ofstream does not create them.
    // Binary mode keeps the line ends as given.
    void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Set before the constructor body runs and after dir in the base class, so both are ready when
    // the player is built.
    std::string content = dir + "/content";
};

TEST_F(AppSettingTest, ContentAndPersistentPaths) {
    // From here on the folder for "milktea" is "mt01", which shows in the streaming paths but not
    // in the persistent ones.
    KeywordEncryption::AddTable("milktea|mt01\n");
    EXPECT_EQ(AppSetting::PlatformName(), "Android");
    EXPECT_EQ(AppSetting::StreamingAssetsPath(), content + "/Android/mt01/");
    EXPECT_EQ(AppSetting::StreamingAssetsURL(), content + "/Android/mt01/");
    EXPECT_EQ(AppSetting::PersistentDataPath(), dir + "/Android/");
    EXPECT_EQ(AppSetting::PersistentDataURL(), "file:///" + dir.substr(1) + "/Android/");
    EXPECT_EQ(AppSetting::DataPath(), dir + "/Data/");
    EXPECT_EQ(PlatformFolderName("Windows"), "Windows");
    EXPECT_EQ(PlatformFolderName("Linux"), "");
}

TEST_F(AppSettingTest, GameNameDefaultsToTheDataFolderOwnerAndRefusesPathTricks) {
    // An empty name is accepted and stands for the last part of the persistent folder, here the
    // folder made for this test.
    ASSERT_TRUE(AppSetting::SetMineGameName(""));
    EXPECT_EQ(AppSetting::MineGameName(), fs::path(dir).filename().string());
    // Each entry holds a parent step, a separator of either kind or a drive colon. A refused name
    // leaves the earlier one in place, which the second check in the loop confirms.
    for (const char* bad : {"..", "../evil", "a/b", "/abs", "a\\b", "c:x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(AppSetting::SetMineGameName(bad));
        EXPECT_EQ(AppSetting::MineGameName(), fs::path(dir).filename().string());
    }
    EXPECT_TRUE(Logged("游戏名不能作为文件夹名，已拒绝"));
}

TEST_F(AppSettingTest, GamePathFoldersAndUserIds) {
    GamePath& p = GamePath::Instance();
    EXPECT_EQ(p.RootPath, dir + "/LocalFile/");
    EXPECT_EQ(p.UserDataPath, dir + "/LocalFile/UserData/");
    EXPECT_TRUE(fs::is_directory(p.LogPath));
    EXPECT_TRUE(fs::is_directory(p.UserDataPath));
    EXPECT_EQ(p.StreamingAssetsPath, "file://" + content + "/");

    // Works out the folders that depend on the game name, so that name must be set before the
    // call.
    p.FindMineGamePath();
    EXPECT_EQ(p.MineGameDataPath, p.MineGameDataBasePath);  // nobody logged in
    EXPECT_EQ(p.MineGameDataBasePath, dir + "/LocalFile/milktea/");
    EXPECT_EQ(p.PatchAseetsPath, dir + "/LocalFile/AssetsData/milktea/Data/");
    EXPECT_TRUE(fs::is_directory(p.PatchAseetsPath));

    // A usable id gets its own folder below the game's base folder. For the others the path falls
    // back to the base folder, as if nobody were logged in, and CreateUserFolder returns false.
    struct Case {
        std::string id;
        bool usable;
    };
    for (const Case& c : std::vector<Case>{{"1029384", true},
                                           {"user_01-a", true},
                                           {"../x", false},
                                           {"..", false},
                                           {"a/b", false},
                                           {"/etc", false},
                                           {"a\\b", false},
                                           {"x y", false}}) {
        SCOPED_TRACE(c.id);
        GamePath::SetUserIdSource([&] { return c.id; });
        p.ReshMineGameDataPath();
        EXPECT_EQ(p.MineGameDataPath,
                  c.usable ? p.MineGameDataBasePath + c.id + "/" : p.MineGameDataBasePath);
        EXPECT_EQ(p.CreateUserFolder(c.id), c.usable);
    }
    EXPECT_TRUE(Logged("用户ID不能作为文件夹名，已拒绝: [../x]"));
    // Joined without a check, "milktea/" and "../x" would have ended up here, one level above the
    // game's folder.
    EXPECT_FALSE(fs::exists(dir + "/LocalFile/x"));
    EXPECT_TRUE(fs::is_directory(p.MineGameDataBasePath + "1029384"));
    EXPECT_FALSE(p.CreateUserFolder(""));
    EXPECT_TRUE(Logged("创建用户文件夹失败，用户ID为空"));
    EXPECT_EQ(p.GetXcodeIosPath(), "");
}

TEST_F(AppSettingTest, KeywordTableLines) {
    // One line for each rule: the second "a" loses to the first, "b" has a field too many, "nobar"
    // has no separator, and "c" loses its spaces and carriage return. A word without an entry is
    // answered with itself, so callers can look up a name without asking whether it is in the
    // table.
    KeywordEncryption::AddTable("a|one\nb|two|three\nnobar\nc|  spaced \r\na|again\n|empty");
    EXPECT_EQ(KeywordEncryption::GetValue("a"), "one");  // the first line wins
    EXPECT_EQ(KeywordEncryption::GetValue("b"), "b");    // three fields: ignored
    EXPECT_EQ(KeywordEncryption::GetValue("nobar"), "nobar");
    EXPECT_EQ(KeywordEncryption::GetValue("c"), "spaced");
    EXPECT_EQ(KeywordEncryption::GetValue("zzz"), "zzz");
}

TEST_F(AppSettingTest, KeywordTableIsReadEnciphered) {
    // The loader expects enciphered text, so the file is written through FileCipher and not
    // through Write.
    ASSERT_TRUE(FileCipher::SaveEncryptedText(content + "/Android/buildpackege", "milktea|mt02\n"));
    UpdateManager::StartRoutine(KeywordEncryption::LoadKeywordTable());
    player->runFrames(2);
    EXPECT_EQ(KeywordEncryption::GetValue("milktea"), "mt02");

    fs::remove(content + "/Android/buildpackege");
    // The entry from the first load has to go, or it would hide that the second load found no
    // file.
    KeywordEncryption::Clear();
    UpdateManager::StartRoutine(KeywordEncryption::LoadKeywordTable());
    player->runFrames(2);
    EXPECT_TRUE(Logged("关键字："));
    EXPECT_EQ(KeywordEncryption::GetValue("milktea"), "milktea");
}

TEST_F(AppSettingTest, ProjectSettingIsReadOnce) {
    Write(content + "/ProjectSetting.json", R"({"langLibrary": 5, "defaultLang": 2})");
    UpdateManager::StartRoutine(AppSetting::LoadProjectSetting());
    player->runFrames(2);
    ASSERT_TRUE(AppSetting::PSetting.has_value());
    EXPECT_EQ(AppSetting::PSetting->langLibrary, 5);
    // The file now says 7, so the 5 seen after a second load proves that the stored setting was
    // kept.
    Write(content + "/ProjectSetting.json", R"({"langLibrary": 7})");
    UpdateManager::StartRoutine(AppSetting::LoadProjectSetting());
    player->runFrames(2);
    EXPECT_EQ(AppSetting::PSetting->langLibrary, 5);
}

// The rows sit on the edges of the ranges. langLibrary may be -1 or 1 to 32766, with 0 and 32767
// refused, and defaultLang may be 0 to 14.
TEST(ProjectSetting, VerifyLangValueTable) {
    struct Case {
        int langLibrary, defaultLang;
        bool valid;
    };
    for (const Case& c : std::vector<Case>{{-1, 0, true},
                                           {1, 14, true},
                                           {32766, 3, true},
                                           {0, 0, false},
                                           {32767, 0, false},
                                           {1, 15, false},
                                           {1, -1, false}}) {
        SCOPED_TRACE(std::to_string(c.langLibrary) + "/" + std::to_string(c.defaultLang));
        ProjectSetting s{.langLibrary = c.langLibrary, .defaultLang = c.defaultLang};
        EXPECT_EQ(s.VerifyLangValue(), c.valid);
        if (c.valid) {
            // Compared just for valid settings, since the number of a refused one need not match
            // an enumerator.
            EXPECT_EQ(static_cast<int>(s.DefaultLang), c.defaultLang);
        }
    }
    std::string error;
    // Text that can't be parsed gives an empty result and a reason in error, not an exception.
    EXPECT_FALSE(ProjectSetting::Parse("{nope", &error));
    EXPECT_FALSE(error.empty());
}

// A leading minus is allowed, so "-1" can be a folder name. The empty name, the two dot names,
// separators, a colon and a line break are refused.
TEST(SafeName, FolderNames) {
    EXPECT_TRUE(IsSafeFolderName("milktea"));
    EXPECT_TRUE(IsSafeFolderName("-1"));
    for (const char* bad : {"", ".", "..", "a/b", "/", "a\\b", "c:", "a\nb"})
        EXPECT_FALSE(IsSafeFolderName(bad)) << bad;
}

}  // namespace gf::test
