/*
 * Checks path and string helpers, file saving and listing, the XXTEA cipher and MD5 digests
 * against fixed expected values. The pure helpers are called directly, while the file tests share
 * a fixture that moves the process into a fresh temporary folder, so their relative paths land
 * there. The file manager is a single shared instance, so callbacks and stores that a test
 * installs in it must be taken out again before the objects they capture die. LogCapture serves
 * where the outcome shows in the log.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <map>

#include "engine/core/player.h"
#include "framework/data/file_manager.h"
#include "framework/data/file_path_helper.h"
#include "framework/data/string_tools.h"
#include "log_capture.h"

namespace {

namespace fs = std::filesystem;
using gf::FilePathHelper;
using gf::StringTools;
using Opt = std::optional<std::string>;

TEST(FilePathHelperTest, FivePatternsOnPaths) {
    // Optional on both sides keeps "no match" apart from an empty string: "c.txt" has no
    // separator, so GetFileName answers nullopt, while RemoveExName always has text to give back
    // in these cases.
    struct Case {
        Opt got, want;
    };
    // The extension and file name patterns need a slash or backslash before the name, and the pack
    // and table ones a backslash. RemoveExName here cuts at the first dot, "c.txt.bak" to "c",
    // unlike the StringTools function of the same name, which cuts at the last.
    const Case cases[] = {
        {FilePathHelper::GetExName("C:\\dir\\file.txt"), "txt"},
        {FilePathHelper::GetExName("assets/ui/main.prefab"), "prefab"},
        {FilePathHelper::GetExName("a/b.c/d.e.bytes"), "bytes"},
        {FilePathHelper::GetExName("a\\b.c\\name.tar.gz"), "gz"},
        {FilePathHelper::GetExName("noseparator.txt"), std::nullopt},
        {FilePathHelper::GetExName(""), std::nullopt},
        {FilePathHelper::GetFileName("a/b/c.txt"), "c.txt"},
        {FilePathHelper::GetFileName("a\\b\\c.txt"), "c.txt"},
        {FilePathHelper::GetFileName("c.txt"), std::nullopt},
        {FilePathHelper::GetPackName("data\\config"), "config"},
        {FilePathHelper::GetPackName("data\\config.bytes"), std::nullopt},
        {FilePathHelper::GetTableName("C:\\tables\\Orders.json"), "Orders"},
        {FilePathHelper::GetTableName("tables/Orders.json"), std::nullopt},
        {FilePathHelper::RemoveExName("c.txt.bak"), "c"},
        {FilePathHelper::RemoveExName("noext"), "noext"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << i;
}

TEST(StringToolsTest, Operations) {
    // Versions compare part by part as numbers, so 1.10 is newer than 1.9 because 10 > 9, where a
    // text comparison would say the opposite. A missing part counts as zero: 1.2 equals 1.2.0.
    EXPECT_TRUE(StringTools::isNeedUpdata("1.2.3", "1.2.0"));
    EXPECT_FALSE(StringTools::isNeedUpdata("1.2", "1.2.0"));
    EXPECT_TRUE(StringTools::isNeedUpdata("1.10", "1.9"));
    EXPECT_FALSE(StringTools::isNeedUpdata("1.9", "1.10"));
    EXPECT_TRUE(StringTools::isNeedUpdata("0", ""));
    EXPECT_EQ(StringTools::Format("{0}-{1}", "a", "b"), "a-b");
    // A placeholder without an argument stays in the text instead of failing.
    EXPECT_EQ(StringTools::Format("{0}-{1}", "a"), "a-{1}");
    EXPECT_EQ(StringTools::Format("only {1}", "a", "b"), "only {1}") << "filled by count";
    EXPECT_EQ(StringTools::Format("{0}{0} {1}", 1.5f, 2), "1.51.5 2");
    // The index counts separators from 0 and the text before that separator is returned. An index
    // past the last one falls back to the last, so 5 gives the same "a.b" as 1; a negative index
    // or a text without the separator returns the input whole.
    EXPECT_EQ(StringTools::SubstringIndexOf("a.b.c", '.', 1), "a.b");
    EXPECT_EQ(StringTools::SubstringIndexOf("a.b.c", '.', 5), "a.b");
    EXPECT_EQ(StringTools::SubstringIndexOf("a.b.c", '.', 0), "a");
    EXPECT_EQ(StringTools::SubstringIndexOf("abc", '.', 0), "abc");
    EXPECT_EQ(StringTools::SubstringIndexOf("a.b", '.', -1), "a.b");
    // A digit is required before the dot but not after it, so "3." passes and ".5" fails;
    // exponents are refused.
    for (auto yes : {"-12", "3.", "0.25"}) EXPECT_TRUE(StringTools::IsNumber(yes)) << yes;
    for (auto no : {".5", "1e3", "", "-", "1.2.3"}) EXPECT_FALSE(StringTools::IsNumber(no)) << no;
    EXPECT_EQ(StringTools::RemoveReturn("hello\r\nworld\rand\nmore"), "helloworldandmore");
    // x* matches the empty string at position 0 of "abc", and an empty match is reported as no
    // match.
    EXPECT_EQ(StringTools::GetFirstMatch("abc", "x*"), std::nullopt) << "empty first match";
    EXPECT_EQ(StringTools::GetFirstMatch("", "a"), std::nullopt);
    // Lookbehind is not in the ECMAScript grammar of std::regex, so the regex engine behind these
    // helpers has to support more than that.
    EXPECT_EQ(StringTools::GetFirstMatch("price 12.50 EUR", "(?<=price )[0-9.]+(?= EUR)"), "12.50");
    EXPECT_EQ(StringTools::GetAllMatchs("a1b22c333", "[0-9]+"),
              (std::vector<std::string>{"1", "22", "333"}));
    EXPECT_EQ(StringTools::GetAllMatchs("abc", "[0-9]"), std::nullopt);
    EXPECT_EQ(StringTools::Split("a, b,c", ", ?"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(StringTools::Split2("a, b,c", ", ?"), StringTools::Split("a, b,c", ", ?"));
    EXPECT_EQ(StringTools::GetAllMatchs2("a1b2", "[0-9]"), (std::vector<std::string>{"1", "2"}));
    // Empty pieces are kept, including the one after a trailing separator, yet an empty input
    // gives nullopt and not a list with one empty piece.
    EXPECT_EQ(StringTools::SplitStr("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(StringTools::SplitStr("", ','), std::nullopt);
    EXPECT_EQ(StringTools::Replace("a1b2", "[0-9]", "#"), "a#b#");
    // $1 and $2 refer to the groups, so each pair is swapped: "a1" becomes "1a" and "b2" becomes
    // "2b".
    EXPECT_EQ(StringTools::Replace("a1b2", "([a-z])([0-9])", "$2$1"), "1a2b");
    EXPECT_EQ(StringTools::Replace("a1", "[0-9]", std::nullopt), std::nullopt);
    EXPECT_EQ(StringTools::GetExName("archive.tar.gz"), "gz");
    EXPECT_EQ(StringTools::GetExName("noext"), std::nullopt);
    EXPECT_EQ(StringTools::RemoveExName("archive.tar.gz"), "archive.tar");
    EXPECT_EQ(StringTools::ChangePathFormat("a\\b\\c"), "a/b/c");
    EXPECT_EQ(StringTools::String2Unicode("中"), 0x4E2D);
    // The units are UTF-16. U+1F600 lies above 0xFFFF and becomes a surrogate pair: 0x1F600 -
    // 0x10000 = 0xF600, whose upper ten bits give 0xD83D and lower ten 0xDE00.
    EXPECT_EQ(StringTools::String2Unicodes("a😀"), (std::vector<int>{0x61, 0xD83D, 0xDE00}));
    LogCapture log;
    // A pattern that does not compile gives nullopt and a log line naming the pattern; no
    // exception reaches the caller.
    EXPECT_EQ(StringTools::GetFirstMatch("abc", "(unclosed"), std::nullopt);
    EXPECT_TRUE(log.has("StringTools: pattern \"(unclosed\""));
}

// Gives each test an empty working directory and counts the save error toasts. The constructor and
// destructor mirror each other, so the shared file manager and the process's directory are
// restored for the next test.
class FileManagerTest : public ::testing::Test {
protected:
    FileManagerTest() {
        // The folder name holds only the process id, so tests run in one process reuse it and
        // leftovers must go first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        old_ = fs::current_path();
        fs::current_path(dir_);
        files.SetSaveErrorToast([this] { ++toasts_; });
    }
    ~FileManagerTest() override {
        // The callback captures this and the file manager outlives the fixture, so it is replaced
        // before the fixture is gone.
        files.SetSaveErrorToast({});
        // Leave the folder before deleting it, since some platforms refuse to remove the current
        // directory.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    fs::path dir_ = fs::path(::testing::TempDir()) / ("files-" + std::to_string(::getpid()));
    fs::path old_;
    gf::FileManager& files = gf::FileManager::Instance();
    int toasts_ = 0;
    LogCapture log;
};

TEST_F(FileManagerTest, SavesMakeFoldersAndBareNamesWriteFiles) {
    ASSERT_TRUE(files.SaveFile("a/b/c.txt", "text"));
    EXPECT_EQ(files.ReadFileText("a/b/c.txt"), "text");
    ASSERT_TRUE(files.SaveFile("bare.txt", "plain"));
    EXPECT_TRUE(fs::is_regular_file("bare.txt")) << "a bare name is the file, not a folder";
    EXPECT_EQ(files.ReadFileText("bare.txt"), "plain");

    // x/y is first a regular file; SaveAllLines then needs a folder of that name and replaces the
    // file with one.
    ASSERT_TRUE(files.SaveFile("x/y", "a file where a folder will go"));
    ASSERT_TRUE(files.SaveAllLines("x/y/z.txt", {"one", "two"}));
    EXPECT_EQ(files.ReadAllLines("x/y/z.txt"), (std::vector<std::string>{"one", "two"}));
    ASSERT_TRUE(files.SaveLine("x/y/z.txt", "three"));
    EXPECT_EQ(files.ReadAllLines("x/y/z.txt")->size(), 3u);
    // Each line is stored with a one-byte ending, the last included: 4 for "one", 4 for "two" and
    // 6 for "three" make 14.
    EXPECT_EQ(files.GetFileSize("x/y/z.txt"), 14u);
    // A missing file is no error for the readers, but the answers differ: size 0, nullopt for
    // bytes, empty text. Only the bytes form tells a missing file from an empty one.
    EXPECT_EQ(files.GetFileSize("missing"), 0u);
    EXPECT_EQ(files.ReadFileBytes("missing"), std::nullopt);
    EXPECT_EQ(files.ReadFileText("missing"), "");

    using Enc = gf::FileManager::TextEncoding;
    ASSERT_TRUE(files.SaveFile("enc", "blocks"));
    ASSERT_TRUE(files.SaveFileByCode("enc/u8.txt", "中a", Enc::UTF8)) << "blocking file cleared";
    ASSERT_TRUE(files.SaveFileByCode("enc/bom.txt", "a", Enc::UTF8WithBOM));
    ASSERT_TRUE(files.SaveFileByCode("enc/u16.txt", "中a", Enc::UTF16LE));
    EXPECT_EQ(files.ReadFileText("enc/u8.txt"), "中a");
    // The byte order mark is not stripped on reading. The literal is split because a hex escape
    // takes as many hex digits as follow, and 'a' would be read as part of \xBF.
    EXPECT_EQ(files.ReadFileText("enc/bom.txt"),
              "\xEF\xBB\xBF"
              "a");
    // UTF16LE writes its mark FF FE too, then each unit low byte first: U+4E2D as 2D 4E and 'a' as
    // 61 00.
    EXPECT_EQ(*files.ReadFileBytes("enc/u16.txt"), (gf::Bytes{0xFF, 0xFE, 0x2D, 0x4E, 'a', 0}));
}

TEST_F(FileManagerTest, FailingSavesShowOneToastInThreeSeconds) {
    // The player supplies the frame time by which the toast interval is measured, so the test can
    // move time without sleeping.
    eng::Player player({.headless = true, .persistentDir = dir_ / "p", .logToFile = false});
    player.frame();
    ASSERT_TRUE(files.SaveFile("blocker", "x"));
    // Unlike SaveAllLines and SaveFileByCode, SaveFile and SaveFileBytes leave a blocking file
    // alone, so a path below "blocker" cannot be made and both fail. They fall in one frame, hence
    // one toast.
    EXPECT_FALSE(files.SaveFile("blocker/inside.txt", "x"));
    EXPECT_FALSE(files.SaveFileBytes("blocker/inside2.txt", gf::Bytes{1}));
    EXPECT_EQ(toasts_, 1);
    // 3.5 s is past the three-second limit, so the next failure shows a toast again.
    player.setNextFrameTime(3.5);
    player.frame();
    EXPECT_FALSE(files.SaveFile("blocker/inside.txt", "x"));
    EXPECT_EQ(toasts_, 2);
    EXPECT_TRUE(log.has("保存文件失败："));
}

TEST_F(FileManagerTest, ListingsAndFolders) {
    for (auto p : {"r/x.txt", "r/y.TXT", "r/z.bytes", "r/sub/w.txt", "r/sub/deep/v.json"})
        ASSERT_TRUE(files.SaveFile(p, "1"));
    // GetSubFiles looks at the folder itself and respects case, so r/y.TXT and r/sub/w.txt are
    // left out. GetAllFiles descends into subfolders and ignores case.
    EXPECT_EQ(files.GetSubFiles("r", ".txt"), std::vector<std::string>{"r/x.txt"});
    auto all = files.GetAllFiles("r", ".TXT").value();
    // Directory iteration has no specified order, so the result is sorted before comparing.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{"r/sub/w.txt", "r/x.txt", "r/y.TXT"}));
    EXPECT_EQ(files.GetAllFiles("r", "TXT")->size(), all.size()) << "the dot may be left out";
    EXPECT_EQ(files.GetAllFiles("r", "")->size(), 5u);
    EXPECT_EQ(files.GetAllFiles("nope", ".txt"), std::nullopt);
    // The list must be a variable because the call lowers its entries in place; the include call
    // below then reuses the lowered list and finds three .txt files and one .json.
    std::vector<std::string> exts{".TXT", ".Json"};
    EXPECT_EQ(files.GetAllFilesExceptList("r", exts), std::vector<std::string>{"r/z.bytes"});
    EXPECT_EQ(exts, (std::vector<std::string>{".txt", ".json"})) << "lowered in place";
    EXPECT_EQ(files.GetAllFilesIncludeList("r", exts).size(), 4u);

    fs::create_directories("empty/a/b");
    fs::create_directories("empty/c");
    // Nested folders that hold no files go together with the folder itself; one file anywhere
    // below, as in r, makes the answer false.
    EXPECT_TRUE(files.RemoveEmptyDirectory("empty"));
    EXPECT_FALSE(fs::exists("empty"));
    EXPECT_FALSE(files.RemoveEmptyDirectory("r"));
    // DeletDir empties the folder but leaves it standing.
    files.DeletDir("r");
    EXPECT_TRUE(fs::is_directory("r"));
    EXPECT_TRUE(fs::is_empty("r"));
    ASSERT_TRUE(files.SaveFile("m/1.txt", "1"));
    EXPECT_TRUE(files.MoveFolder("m", "n"));
    EXPECT_TRUE(fs::exists("n/1.txt"));
    // The copy creates the missing folder o, and the move back replaces the n/1.txt already there.
    EXPECT_TRUE(files.CopyFile("n/1.txt", "o/2.txt"));
    EXPECT_TRUE(files.MoveFile("o/2.txt", "n/1.txt"));
    EXPECT_FALSE(fs::exists("o/2.txt"));
}

TEST_F(FileManagerTest, EncipheredFilesAndDigests) {
    ASSERT_TRUE(files.SaveFileByEncrypt("t/table.txt", "表"));
    EXPECT_EQ(files.ReadFilByEncrypt("t/table.txt"), "表");
    // Decrypting the raw bytes gives the same text as the reader, so the file holds the cipher
    // output with nothing around it.
    EXPECT_EQ(files.DecryptString(*files.ReadFileBytes("t/table.txt")), "表");
    ASSERT_TRUE(files.SaveGameData("t/game.txt", "{}"));
    EXPECT_EQ(files.ReadGameData("t/game.txt"), "{}");
    EXPECT_EQ(files.ReadFilByEncrypt("t/none.txt"), "");
    EXPECT_EQ(gf::MD5Utils::MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    std::uintmax_t size = 0;
    ASSERT_TRUE(files.SaveFile("t/abc", "abc"));
    EXPECT_EQ(gf::MD5Utils::MD5File("t/abc", size), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(size, 3u);
    gf::Bytes five{1, 2, 3, 4, 5};
    auto sealed = gf::XXTEAHelper::Encrypt(five, "TaveRoGulm");
    // Five bytes fill two 32-bit words and one more word holds the length, giving 3 * 4 = 12
    // bytes. The stored length lets Decrypt drop the padding.
    EXPECT_EQ(sealed.size(), 12u);
    // The ninth and tenth characters of this key do not affect the output.
    EXPECT_EQ(sealed, gf::XXTEAHelper::Encrypt(five, "TaveRoGu"));
    EXPECT_EQ(gf::XXTEAHelper::Decrypt(sealed, "TaveRoGulm"), five);
    // Empty input stays empty: no length word is added.
    EXPECT_TRUE(gf::XXTEAHelper::Encrypt(gf::Bytes{}, "k").empty());
}

// Each kind of enciphered file is exactly the cipher's output under its own key, in UTF-8.
TEST_F(FileManagerTest, EncipheredFilesUseTheirKeys) {
    const std::string text = "设置 {\"a\":1}";
    // A failed decryption becomes a marker that differs from the text, so the wrong-key check
    // accepts both a failure and garbled bytes.
    auto plain = [](const std::optional<gf::Bytes>& b) {
        return b ? std::string(b->begin(), b->end()) : std::string("<fails>");
    };
    struct Case {
        const char* file;
        std::function<bool()> save;
        std::function<std::string()> read;
        const char* key;
        const char* otherKey;
    };
    // The two rows swap key and otherKey, so mixing up the two kinds of file would fail in both
    // directions.
    const Case cases[] = {
        {"k/tables.txt", [&] { return files.SaveFileByEncrypt("k/tables.txt", text); },
         [&] { return files.ReadFilByEncrypt("k/tables.txt"); }, "Tolvaren", "fenWub"},
        {"k/game.txt", [&] { return files.SaveGameData("k/game.txt", text); },
         [&] { return files.ReadGameData("k/game.txt"); }, "fenWub", "Tolvaren"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.save()) << c.file;
        auto bytes = *files.ReadFileBytes(c.file);
        // Words rounded up plus the length word: the text has 14 UTF-8 bytes, (14 + 3) / 4 = 4
        // words, plus 1 makes 5, or 20 bytes.
        EXPECT_EQ(bytes.size(), 4 * ((text.size() + 3) / 4 + 1)) << c.file;
        EXPECT_EQ(plain(gf::XXTEAHelper::Decrypt(bytes, c.key)), text) << c.file;
        EXPECT_NE(plain(gf::XXTEAHelper::Decrypt(bytes, c.otherKey)), text) << c.file;
        EXPECT_EQ(c.read(), text) << c.file;
    }
    ASSERT_TRUE(files.SaveFile("k/loose.txt", text));
    // EncryptFile rewrites a plain file in place in the form that ReadFilByEncrypt reads.
    ASSERT_TRUE(files.EncryptFile("k/loose.txt"));
    EXPECT_EQ(files.ReadFilByEncrypt("k/loose.txt"), text);
    EXPECT_EQ(files.ReadGameData("k/tables.txt"), "") << "the wrong key reads as nothing";
}

TEST_F(FileManagerTest, MiniGameStoreAndWordCipher) {
    std::map<std::string, std::string> host;
    EXPECT_EQ(files.ReadWebGLFile("k"), "") << "no store: nothing kept";
    // The store is a pair of functions, the reader being given a default for unknown keys. Both
    // capture the local host map by reference, so the store has to be taken out before the map
    // goes out of scope.
    files.SetMiniGameStore(
        {[&](const std::string& k, const std::string& v) { host[k] = v; },
         [&](const std::string& k, const std::string& d) { return host.count(k) ? host[k] : d; }});
    files.SaveWebGLFile("level", "12");
    EXPECT_EQ(files.ReadWebGLFile("level"), "12");
    EXPECT_TRUE(log.has("调用小游戏存储数据：key[level] value[12]"));
    EXPECT_TRUE(log.has("调用小游戏读取数据：key[level] value[12]"));
    files.SetMiniGameStore({});

    // The published XXTEA vector: two zero words under the zero key.
    std::uint32_t words[2] = {0, 0};
    const std::uint32_t zeroKey[4] = {0, 0, 0, 0};
    // The word form works in place on the span and adds no length word, so two words stay two.
    gf::XXTEAHelper::Encrypt(words, zeroKey);
    EXPECT_EQ(words[0], 0x053704abu);
    EXPECT_EQ(words[1], 0x575d8c80u);
    gf::XXTEAHelper::Decrypt(words, std::span<const std::uint32_t>(zeroKey, 2));
    EXPECT_EQ(words[0], 0u) << "missing key words are zero";
    EXPECT_EQ(words[1], 0u);
}

TEST(MD5UtilsTest, KnownDigests) {
    // The 80-byte input is longer than MD5's 64-byte block and so covers carrying state from one
    // block to the next; the empty one covers padding alone.
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto [text, digest] : cases) {
        EXPECT_EQ(gf::MD5Utils::MD5(text), digest) << text;
        std::string_view t(text);
        EXPECT_EQ(gf::MD5Utils::MD5ByteFile(
                      std::span(reinterpret_cast<const std::uint8_t*>(t.data()), t.size())),
                  digest);
    }
    EXPECT_EQ(gf::MD5Utils::MD5("中").size(), 32u);
    EXPECT_EQ(gf::MD5Utils::MD5("中"), gf::MD5Utils::MD5("\xE4\xB8\xAD")) << "UTF-8 bytes";
}

}  // namespace
