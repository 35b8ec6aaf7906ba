/*
 * Exercises the encrypted file helpers on real files, each test in a temporary folder of its own,
 * and the MD5 functions on known digests. Files are read back through FileCipher and, where the
 * key matters, deciphered directly with xxtea, because a round trip alone would pass with any key
 * used on both sides. The fixture gathers log messages, since some failures are reported there and
 * not through a result. Folder and saving hooks are static in FileCipher, so tests that need them
 * install their own and the fixture clears them afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <mutex>

#include "engine/core/log.h"
#include "framework/data/encoding/file_bytes.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/cipher/md5.h"

namespace {

namespace fs = std::filesystem;
using gf::Bytes;
using gf::FileCipher;

Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

class FileCipherTest : public ::testing::Test {
protected:
    FileCipherTest() {
        eng::log::setConsole(false);
        // Removes what an earlier run with the same process id and test name may have left behind,
        // so that each test starts with an empty folder.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        listener_ = eng::log::listen([this](const eng::LogEntry& e) {
            // The same mutex guards the reads in logged and lineCount, so a message logged from
            // another thread cannot disturb them.
            std::lock_guard lock(mutex_);
            lines_.push_back(e.message);
        });
    }
    ~FileCipherTest() override {
        // The listener captures this fixture, so it has to go before the members it writes to. The
        // hooks are cleared for the same reason: those set by tests capture the fixture or locals
        // of the test body.
        eng::log::unlisten(listener_);
        FileCipher::SetLocalData({});
        fs::remove_all(dir_);
    }
    // Matches the start of a line only, which lets tests leave out details that vary, such as the
    // text of a system error.
    bool logged(std::string_view start) {
        std::lock_guard lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const std::string& l) { return l.starts_with(start); });
    }
    std::size_t lineCount() {
        std::lock_guard lock(mutex_);
        return lines_.size();
    }
    void write(const fs::path& path, std::string_view text) {
        // A fatal assertion leaves only this helper; the calling test is marked as failed but
        // carries on.
        ASSERT_TRUE(gf::fileio::writeText(path, text));
    }
    // A file that cannot be read gives the same empty bytes as an empty file, so comparisons
    // against non-empty content fail in both cases.
    Bytes read(const fs::path& path) { return gf::fileio::readBytes(path).value_or(Bytes{}); }

    // The process id and the test name keep apart runs and tests that execute at the same time,
    // for example cipher-4711-MissingAndBrokenFiles.
    fs::path dir_ = fs::path(::testing::TempDir()) /
                    ("cipher-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::uint64_t listener_ = 0;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

TEST_F(FileCipherTest, KeysDefaultToTheBuiltInTexts) {
    EXPECT_EQ(FileCipher::keys().localGameData, "fenWub");
    EXPECT_EQ(FileCipher::keys().downloadedTables, "Tolvaren");
    EXPECT_EQ(FileCipher::keys().configFiles, "TaveRoGulm");
}

// Each operation round-trips under its own key and no other.
TEST_F(FileCipherTest, EachKindOfFileUsesItsKey) {
    const std::string text = "{\"名字\":\"奶茶\",\"n\":1}";
    auto key = [](const std::string& k) { return gf::xxtea::keyFromText(k); };

    auto game = dir_ / "game" / "data.txt";  // folder made on write
    ASSERT_TRUE(FileCipher::SaveGameDataFile(game, text));
    EXPECT_EQ(FileCipher::ReadGameDataFile(game), text);
    // Deciphering the raw file with the expected key shows which key was used, which the round
    // trip before it cannot.
    EXPECT_EQ(gf::xxtea::decrypt(read(game), key("fenWub")), bytesOf(text));

    auto table = dir_ / "table.txt";
    ASSERT_TRUE(FileCipher::SaveEncryptedText(table, text));
    EXPECT_EQ(FileCipher::ReadEncryptedText(table), text);
    EXPECT_EQ(FileCipher::DecryptToString(read(table)), text);
    EXPECT_EQ(FileCipher::DecryptFileBytes(table), bytesOf(text));
    EXPECT_EQ(gf::xxtea::decrypt(read(table), key("Tolvaren")), bytesOf(text));

    auto config = dir_ / "config.bytes";
    write(config, text);
    ASSERT_TRUE(FileCipher::EncryptConfigFile(config, ""));
    EXPECT_EQ(FileCipher::DecryptConfigBytes(read(config), ""), bytesOf(text));
    EXPECT_EQ(gf::xxtea::decrypt(read(config), key("TaveRoGulm")), bytesOf(text));
    // EncryptConfigFile replaces the file's content, so the plain text is written again; otherwise
    // the second pass would encipher cipher text. With an empty seed the built-in config key
    // applies, and with a seed the same one must be given for reading.
    write(config, text);
    ASSERT_TRUE(FileCipher::EncryptConfigFile(config, "seed1234"));
    EXPECT_EQ(FileCipher::DecryptConfigBytes(read(config), "seed1234"), bytesOf(text));

    auto plain = dir_ / "plain.txt";
    write(plain, text);
    // Equal input and key give equal cipher text, so the result can be compared byte for byte.
    EXPECT_EQ(FileCipher::EncryptFileBytes(plain),
              gf::xxtea::encrypt(bytesOf(text), key("Tolvaren")));
    EXPECT_EQ(read(plain), bytesOf(text)) << "EncryptFileBytes leaves the file alone";
    ASSERT_TRUE(FileCipher::EncryptFileInPlace(plain));
    EXPECT_EQ(FileCipher::ReadEncryptedText(plain), text);
}

TEST_F(FileCipherTest, MissingAndBrokenFiles) {
    auto missing = dir_ / "nope.txt";
    EXPECT_EQ(FileCipher::ReadGameDataFile(missing), "");
    EXPECT_EQ(FileCipher::ReadEncryptedText(missing), std::string());
    std::string why;
    EXPECT_FALSE(FileCipher::DecryptFileBytes(missing, &why));
    EXPECT_NE(why.find("nope.txt"), std::string::npos);
    EXPECT_FALSE(FileCipher::EncryptFileInPlace(missing, &why));

    auto broken = dir_ / "broken.txt";
    ASSERT_TRUE(FileCipher::SaveEncryptedText(broken, "some table"));
    // The file was sealed with the table key and is opened here with the game data key. The caller
    // gets the same empty string as for a missing file, so the log line is what tells the two
    // apart.
    EXPECT_EQ(FileCipher::ReadGameDataFile(broken), "") << "wrong key reads as a failure";
    EXPECT_TRUE(logged("读取本地文件[" + broken.string() + "]发生异常"));
    EXPECT_FALSE(FileCipher::DecryptConfigBytes(read(broken), ""));
}

TEST_F(FileCipherTest, SaveFailureIsLoggedAndAnswered) {
    // A regular file stands where a folder is needed, so the save fails whatever rights the user
    // running the tests has.
    auto blocker = dir_ / "file";
    write(blocker, "x");
    EXPECT_FALSE(FileCipher::SaveGameDataFile(blocker / "under-a-file.txt", "t"));
    EXPECT_TRUE(logged("存储本地文件发生异常："));
    std::string why;
    // This call hands its reason back through the pointer, whereas SaveGameDataFile above reports
    // it in the log.
    EXPECT_FALSE(FileCipher::SaveEncryptedText(blocker / "x.txt", "t", &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(FileCipherTest, DataFilesLiveUnderTheDataKeyInTheRightFolder) {
    // The flag picks the folder: true gives the one of user 42, false the shared one. The same
    // name is later saved to both with different content, so a mix-up of the two would show.
    FileCipher::SetLocalData({.dataFolder = [this](bool user) {
        return user ? dir_ / "MilkTea" / "42" : dir_ / "MilkTea";
    }});
    EXPECT_EQ(FileCipher::ReadDataFile("LevelData", true), "");
    // Has to come before the writes below, because lineCount counts every message and saving logs
    // one.
    EXPECT_EQ(lineCount(), 0u) << "a missing data file reads without a log line";

    ASSERT_TRUE(FileCipher::WriteDataFile("LevelData", "{\"lv\":3}", true));
    ASSERT_TRUE(FileCipher::WriteDataFile("LevelData", "{\"shared\":1}", false));
    EXPECT_TRUE(logged("Login:存储本地数据文件=savePath:[" +
                       (dir_ / "MilkTea/42/LevelData.txt").string() + "]  str[{\"lv\":3}]"));
    // Reading the file by its path with the game data function shows both the .txt ending that was
    // added and the key in use.
    EXPECT_EQ(FileCipher::ReadGameDataFile(dir_ / "MilkTea/42/LevelData.txt"), "{\"lv\":3}");
    EXPECT_EQ(FileCipher::ReadDataFile("LevelData", true), "{\"lv\":3}");
    EXPECT_EQ(FileCipher::ReadDataFile("LevelData", false), "{\"shared\":1}");

    // The text is 28 bytes, exactly seven words, so it is not turned away for its size and fails
    // only once it has been deciphered.
    write(dir_ / "MilkTea/Bad.txt", "not cipher text, long enough");
    EXPECT_EQ(FileCipher::ReadDataFile("Bad", false), "");
    EXPECT_TRUE(logged("读取[Bad]本地文件发生异常:"));
}

TEST_F(FileCipherTest, BundleHeaderIs512BytesBeforeTheUnchangedBundle) {
    auto bundle = dir_ / "ui.bundle";
    // The space after \x04 matters: a hex escape takes in every hex digit that follows, so a "b"
    // directly behind it would become part of the number. The body is 17 bytes, which makes the
    // finished file 529.
    const std::string body = "PK\x03\x04 bundle bytes";
    write(bundle, body);
    ASSERT_TRUE(FileCipher::EncryptBundleFile("ui/main", bundle, ""));
    Bytes out = read(bundle);
    ASSERT_EQ(out.size(), 512 + body.size());
    EXPECT_EQ(Bytes(out.begin() + 512, out.end()), bytesOf(body));

    // The header is the first 512 bytes of the cipher text of the reversed, repeated MD5.
    std::string md5 = gf::digest::md5Hex(body);
    std::string block;
    // An MD5 in hex has 32 characters, so 16 copies fill 512 bytes.
    for (int i = 0; i < 16; ++i) block += md5;
    std::reverse(block.begin(), block.end());
    Bytes sealed = gf::xxtea::encrypt(bytesOf(block), gf::xxtea::keyFromText("Tolvaren"));
    // Encryption adds a four-byte length word to the 512 bytes. The header drops the last four
    // bytes of the result, so it is not a complete cipher text: it can be computed again from the
    // MD5 and the key and compared, but not opened with decrypt.
    ASSERT_EQ(sealed.size(), 516u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 512), Bytes(sealed.begin(), sealed.begin() + 512));
    EXPECT_EQ(FileCipher::BundleHeader(md5, "Tolvaren"), Bytes(out.begin(), out.begin() + 512));
    EXPECT_NE(FileCipher::BundleHeader(md5, "seed"), FileCipher::BundleHeader(md5, ""));
}

TEST_F(FileCipherTest, ConfigBundlesAreEncipheredWholeWithoutHeader) {
    auto bundle = dir_ / "config.bundle";
    write(bundle, "config bundle");
    // The bundle name decides the treatment: "data/config" has its whole content enciphered like a
    // config file, while "ui/main" above only gained a header. The file is rewritten in place,
    // hence the fresh write before the seeded round.
    ASSERT_TRUE(FileCipher::EncryptBundleFile("data/config", bundle, ""));
    EXPECT_TRUE(logged("单独混淆配置文件：" + bundle.string()));
    EXPECT_EQ(FileCipher::DecryptConfigBytes(read(bundle), ""), bytesOf("config bundle"));
    write(bundle, "config bundle");
    ASSERT_TRUE(FileCipher::EncryptBundleFile("data/config", bundle, "headerSeed"));
    EXPECT_EQ(FileCipher::DecryptConfigBytes(read(bundle), "headerSeed"), bytesOf("config bundle"));

    EXPECT_FALSE(FileCipher::EncryptBundleFile("ui/x", dir_ / "missing.bundle", ""));
    EXPECT_TRUE(logged("加密文件错误：" + (dir_ / "missing.bundle").string()));
    EXPECT_TRUE(logged("异常信息："));
}

TEST_F(FileCipherTest, ClearLocalDataEmptiesFoldersAndStopsSaving) {
    bool savingOff = false;
    FileCipher::SetLocalData(
        {.clearFolders =
             [this] {
                 return std::vector<fs::path>{dir_ / "MilkTea", dir_ / "UserData"};
             },
         .disableSaving = [&] { savingOff = true; }});
    // None of these folders exists yet, so the writes also rely on writeText creating the parents.
    write(dir_ / "MilkTea/42/LevelData.txt", "x");
    write(dir_ / "UserData/UserData.txt", "y");
    write(dir_ / "Other/keep.txt", "z");
    FileCipher::ClearLocalData();
    EXPECT_TRUE(fs::is_directory(dir_ / "MilkTea"));
    // The nested folder 42 goes too, while the listed folder itself stays. Other lies beside the
    // two but is not in the list, so its file must survive.
    EXPECT_TRUE(fs::is_empty(dir_ / "MilkTea"));
    EXPECT_TRUE(fs::is_empty(dir_ / "UserData"));
    EXPECT_TRUE(fs::exists(dir_ / "Other/keep.txt"));
    EXPECT_TRUE(savingOff);
    EXPECT_TRUE(logged("清空本地数据文件夹"));
}

TEST(Md5, KnownDigests) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (auto [text, md5] : cases) EXPECT_EQ(gf::digest::md5Hex(std::string_view(text)), md5);
    // This test has no fixture, so it puts the process id in the name itself and removes the file,
    // which then serves as the missing-file case.
    auto path = fs::path(::testing::TempDir()) / ("md5-" + std::to_string(::getpid()));
    ASSERT_TRUE(gf::fileio::writeText(path, "abc"));
    auto file = gf::digest::md5File(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->md5, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(file->size, 3u);
    fs::remove(path);
    EXPECT_FALSE(gf::digest::md5File(path));
}

}  // namespace
