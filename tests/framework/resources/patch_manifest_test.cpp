// "ABFiles.txt" as the loaders read it: header forms, line forms, and where each bundle lies.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/resources/patch_manifest.h"

namespace gf {
namespace {

// Feeds list text straight into PatchManifest and StreamingBundleServices, with no list file on
// disk, and checks what comes out. The first test walks a table whose rows pair a text with the
// values expected for one bundle. The second asks for bundle infos by name, compares the resulting
// paths, then tries the file name check by itself.
struct ListCase {
    const char* text;
    // When this is false, the loop checks only that no entries were kept; the fields below are not
    // compared.
    bool valid;
    bool enciphered;
    const char* seed;
    int version;       // of bundle "a.bundle"
    const char* file;  // its file
    std::uint64_t size;
};

TEST(PatchManifestTest, HeaderAndLineFormsTable) {
    eng::log::setConsole(false);
    eng::log::setTraceLevel(eng::LogLevel::Exception);  // stack traces are slow to collect
    const ListCase cases[] = {
        {"3|v3\na.bundle|f/a|0123|10\n", true, false, "", 3, "f/a", 10},  // 2-field header
        {"3|v3|note|Seed1\na.bundle|f/a|0123|10\n", true, true, "Seed1", 3, "f/a", 10},  // 4 fields
        {"3|v3\na.bundle|f/a|0123|10|7\n", true, false, "", 7, "f/a", 10},  // 5-field line
        {"3|v3\na.bundle|f/a|0123|10|7|x\n", true, false, "", 3, "f/a",
         10},  // 6 fields: header version
        {"3|v3\r\na.bundle|f/a|0123|10\r\nshort|x\n", true, false, "", 3, "f/a",
         10},                                                       // CRLF, short line skipped
        {"3\na.bundle|f/a|0123|10\n", false, false, "", 0, "", 0},  // 1-field header
        {"", false, false, "", 0, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PatchManifest m(c.text);
        EXPECT_EQ(m.valid(), c.valid);
        if (!c.valid) {
            EXPECT_TRUE(m.DicPatchInfo().empty());
            continue;
        }
        EXPECT_EQ(m.IsEncrypAB, c.enciphered);
        EXPECT_EQ(m.RandomSeed(), c.seed);
        // A failed ASSERT ends the whole test, not just this row, because the lines below
        // dereference the pointer.
        const PatchElement* a = m.Find("a.bundle");
        ASSERT_TRUE(a);
        // A fifth field overrides the header: header 3 with a line ending in 10|7 gives 7, while a
        // sixth field brings back 3.
        EXPECT_EQ(a->Version, c.version);
        EXPECT_EQ(a->ObfuscatorName, c.file);
        EXPECT_EQ(a->Size, c.size);
        // Only the CRLF row lists this name, in a line of two fields; in the other rows the check
        // holds trivially.
        EXPECT_FALSE(m.ContainsByBundleName("short"));
    }
}

TEST(PatchManifestTest, BundleInfoStaysInsideTheContentFolder) {
    eng::log::setConsole(false);
    eng::log::setTraceLevel(eng::LogLevel::Exception);  // stack traces are slow to collect
    eng::Player player({.headless = true,
                        .contentDir = "/tmp/content-x",
                        .persistentDir = ::testing::TempDir() + "/pm",
                        .logToFile = false});
    AppSetting::SetMineGameName("pm");
    StreamingBundleServices services;
    services.ReadStreamingPatchManifest(
        "1|v|n|S\nok.bundle|ui/ok.bundle|d41d8cd98f00b204e9800998ecf8427e|0\n"
        "up.bundle|../../etc/passwd|00|1\nabs.bundle|/etc/passwd|00|1\n");
    auto ok = services.GetAssetBundleInfo("ok.bundle");
    // The expected path is the content root directly followed by the file field, not by the bundle
    // name.
    EXPECT_EQ(ok.LocalPath, AppSetting::StreamingAssetsPath() + "ui/ok.bundle");
    EXPECT_TRUE(ok.IsEncrypAB);
    EXPECT_EQ(ok.RandomSeed, "S");
    EXPECT_EQ(ok.MD5, "d41d8cd98f00b204e9800998ecf8427e");
    // A caller can't tell a refused file field from an unlisted name by the path: both give an
    // empty LocalPath.
    EXPECT_TRUE(services.GetAssetBundleInfo("up.bundle").LocalPath.empty());
    EXPECT_TRUE(services.GetAssetBundleInfo("abs.bundle").LocalPath.empty());
    EXPECT_TRUE(services.GetAssetBundleInfo("nothere.bundle").LocalPath.empty());
    // Backslashes count as separators here, so a parent step is refused in either notation, as is
    // an empty name.
    for (auto [name, safe] : {std::pair{"a/b.bundle", true},
                              {"../a", false},
                              {"/a", false},
                              {"a/../../b", false},
                              {"a\\..\\b", false},
                              {"", false}})
        EXPECT_EQ(IsSafeBundleFileName(name), safe) << name;
}

}  // namespace
}  // namespace gf
