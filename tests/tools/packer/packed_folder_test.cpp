// The content folder the build packed, read back as the game reads it: as written it passes;
// each row copies it, breaks one packaging rule and expects the error naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/assets/bundle_list.h"
#include "framework/data/encoding/file_bytes.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/cipher/md5.h"
#include "game/registry/register_all.h"
#include "tests/tools/packer/rule_support.h"
#include "tools/packer/output_check.h"

namespace {

using packer::test::Has;

namespace fs = std::filesystem;

// The packed output and the authored content are separate trees. Check copies the first and plans
// from the second.
const fs::path kPacked = GF_GAME_CONTENT_DIR;
// Climbs two levels from the test data folder: /x/tests/data gives /x/content.
const fs::path kContent = fs::path(GF_TEST_DATA_DIR).parent_path().parent_path() / "content";
// The bundle most cases damage. The game's code asks for it, so leaving it out of the list breaks
// a rule as well.
const std::string kSetting = "ui/mainmenu/settingui.prefab.bundle";

// The members are public because the case edits reach them through a PackedFolderTest reference
// from inside the class TEST_F derives; protected members couldn't be used that way.
class PackedFolderTest : public ::testing::Test {
public:
    ~PackedFolderTest() override { fs::remove_all(root); }

    fs::path Dir() const { return root / "Android" / "proj_tesk"; }
    // Gives an empty string when the file can't be read or doesn't decipher, so a caller sees an
    // empty list and not an exception.
    std::string List() const {
        auto bytes = gf::fileio::readBytes(Dir() / "ABFiles.txt").value_or(gf::Bytes{});
        return gf::FileCipher::DecryptToString(bytes).value_or("");
    }
    // A failed ASSERT leaves only this function, which must return void for it. The test is marked
    // failed, but the calling edit goes on.
    void SetList(const std::string& text) const {
        ASSERT_TRUE(gf::FileCipher::SaveEncryptedText(Dir() / "ABFiles.txt", text));
    }
    // The list without the line of a bundle.
    std::string Without(const std::string& name) const {
        // Searching for newline, name and bar matches a whole first field, not part of a longer
        // name. The cut runs from the newline before the entry up to the one after it: in
        // "h\na|1\nb|2\n", removing a erases the four characters from index 1 and leaves
        // "h\nb|2\n". An unlisted name throws, so a case can't pass by removing nothing.
        std::string text = List();
        auto at = text.find("\n" + name + "|");
        if (at == std::string::npos) throw std::runtime_error("not listed: " + name);
        return text.erase(at, text.find('\n', at + 1) - at);
    }
    // The list with a bundle's MD5 and size as its file has them now.
    void Relist(const std::string& name) const {
        // Call it after the file has been changed, since the digest is taken from disk here. The
        // name must be listed and its file must exist. The new line repeats the name as file name,
        // then gives MD5, size and 1, and the newline after the old entry stays in place.
        std::string text = List();
        auto at = text.find("\n" + name + "|");
        auto end = text.find('\n', at + 1);
        auto digest = gf::digest::md5File(Dir() / name);
        text.replace(at, end - at,
                     "\n" + name + "|" + name + "|" + digest->md5 + "|" +
                         std::to_string(digest->size) + "|1");
        SetList(text);
    }

    // Starts from a clean copy each time, so the edits of one case can't reach the next. The edit
    // comes after the copy and before the check; an empty function means the folder is checked as
    // built. The bundles the code asks for are worked out from kContent, not from the copy, so no
    // edit changes what is expected of the folder.
    std::vector<std::string> Check(const std::function<void(PackedFolderTest&)>& edit) {
        fs::remove_all(root);
        fs::copy(kPacked, root, fs::copy_options::recursive);
        if (edit) edit(*this);
        std::vector<std::string> errors;
        auto plan = packer::makePlan(kContent, {}, errors);
        std::vector<packer::CodeSpriteRef> sprites;
        for (auto& s : game::CodeSprites()) sprites.push_back({s.atlas, s.sprite, s.place});
        return packer::checkPackedFolder(
            {root, "proj_tesk", "Android", true, packer::gameBundleRequests(plan, sprites)});
    }

    // Set while the fixture is being built, when the running test is already known, so the folder
    // can take that test's name.
    fs::path root = packer::test::PerTestDir("packed-");
};

TEST_F(PackedFolderTest, TheBuiltFolderPasses) {
    auto errors = Check({});
    // The streamed text is evaluated only when the expectation fails, so front() isn't reached on
    // an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    std::vector<std::string> ignored;
    // No code sprites are passed here, so the three names looked for below must come out of the
    // plan or the requests the packer adds itself.
    auto asked = packer::gameBundleRequests(packer::makePlan(kContent, {}, ignored), {});
    EXPECT_NE(std::find(asked.begin(), asked.end(), kSetting), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "audio/once/click.bundle"), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "uiatlas/milktea.asset.bundle"), asked.end());
}

TEST_F(PackedFolderTest, EachBrokenPackagingRuleIsNamed) {
    using T = PackedFolderTest;
    // The edit damages a fresh copy, and expected is a part of one error line, not the whole line.
    struct Case {
        const char* name;
        std::function<void(T&)> edit;
        std::string expected;
    } cases[] = {
        {"a CR in the list",
         [](T& t) {
             std::string text = t.List();
             t.SetList(text.replace(text.find('\n'), 1, "\r\n"));
         },
         "Android/proj_tesk/ABFiles.txt: line 1 ends in CR; lines end in LF only"},
        {"the list stored plain",
         [](T& t) { gf::fileio::writeText(t.Dir() / "ABFiles.txt", t.List()); },
         "ABFiles.txt: does not decipher with the downloaded-tables key"},
        {"a bundle's bytes changed",
         [](T& t) {
             // Adds one byte and leaves the list alone, so the listed MD5 no longer fits the file.
             auto bytes = gf::fileio::readBytes(t.Dir() / kSetting).value();
             bytes.push_back(0);
             gf::fileio::writeBytes(t.Dir() / kSetting, bytes);
         },
         "ABFiles.txt: " + kSetting + ": listed MD5"},
        {"a listed file gone", [](T& t) { fs::remove(t.Dir() / kSetting); },
         kSetting + ": the file " + kSetting + " is missing"},
        {"a bundle named in upper case",
         [](T& t) {
             // Starting at at + 1 skips the newline, and only the first field is replaced. The
             // file name in the second field keeps its lower case, so the file is still found and
             // the error is about the bundle's name.
             std::string text = t.List();
             auto at = text.find("\n" + kSetting + "|");
             t.SetList(
                 text.replace(at + 1, kSetting.size(), "ui/mainmenu/settingUI.prefab.bundle"));
         },
         "bundle \"ui/mainmenu/settingUI.prefab.bundle\" is named in upper case"},
        {"the manifest bundle unlisted", [](T& t) { t.SetList(t.Without("proj_tesk")); },
         "ABFiles.txt: the manifest bundle \"proj_tesk\" is not listed"},
        {"a bundle the code asks for unlisted", [](T& t) { t.SetList(t.Without(kSetting)); },
         "\"" + kSetting + "\", which the game's code asks for, is not listed"},
        {"a dependency unlisted",
         [](T& t) { t.SetList(t.Without("uiatlas/common.spriteatlas.bundle")); },
         "\"uiatlas/common.spriteatlas.bundle\", a dependency of"},
        {"the keyword table maps elsewhere",
         [](T& t) {
             // The keyword now leads to a folder named other, which the copy doesn't have, so the
             // error is about the list missing there.
             gf::FileCipher::SaveEncryptedText(t.root / "Android/buildpackege",
                                               "proj_tesk|other\n");
         },
         "Android/other/ABFiles.txt: missing"},
        {"the keyword table forgets the game",
         [](T& t) {
             // The table is well formed but holds another keyword only, which differs from a table
             // that can't be read.
             gf::FileCipher::SaveEncryptedText(t.root / "Android/buildpackege", "milktea|mt02\n");
         },
         "Android/buildpackege: no line \"proj_tesk|<folder>\" maps the game"},
        {"a bundle header broken",
         [](T& t) {
             auto bytes = gf::fileio::readBytes(t.Dir() / kSetting).value();
             // Index 10 lies within the 512-byte header, and XOR with a nonzero value always
             // changes the byte. The container behind it is untouched.
             bytes[10] ^= 0x5a;
             gf::fileio::writeBytes(t.Dir() / kSetting, bytes);
             // Without this the listed MD5 would be stale too, and the case would no longer
             // isolate the header rule.
             t.Relist(kSetting);
         },
         kSetting + ": " + kSetting +
             ": the 512-byte header is not the cipher of the bundle's MD5"},
        {"the tables stored plain",
         [](T& t) {
             const fs::path file = t.Dir() / "data/config.bundle";
             std::string error;
             auto list = eng::BundleList::parse(t.List(), error);
             // Inside a lambda, a failed ASSERT returns from the lambda only; Check still runs on
             // the copy as it is then.
             ASSERT_TRUE(list && list->enciphered) << error;
             auto plain = gf::FileCipher::DecryptConfigBytes(gf::fileio::readBytes(file).value(),
                                                             list->seed);
             ASSERT_TRUE(plain) << "the list's seed";
             gf::fileio::writeBytes(file, *plain);
             // The list is brought in line with the plain file, so its digest and size agree and
             // what remains wrong is the missing cipher.
             t.Relist("data/config.bundle");
         },
         "data/config.bundle: data/config.bundle: does not decipher whole with the list's seed"},
    };
    // Each row gets its own Check and so its own copy. On a miss the first error found is printed,
    // or "no error" if the broken folder passed.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto errors = Check(c.edit);
        EXPECT_TRUE(Has(errors, c.expected)) << (errors.empty() ? "no error" : errors.front());
    }
}

}  // namespace
