/*
 * Runs the packer over a small sample project and checks what it refuses, what it rebuilds and
 * what it leaves alone. The fixture's options, output folder and progress lines are shared by the
 * runs within a test, so their order matters: a later count of built items depends on what earlier
 * runs left behind. Failing runs must also leave no output folder.
 */
#include "fixture.h"

namespace {

TEST_F(PackerTest, BrokenContentFailsNamingFileAndPathAndWritesNothing) {
    // Each text replaces one sample file, and every fragment in says must appear somewhere in the
    // joined messages, in no set order.
    struct Case {
        const char* file;
        const char* text;
        std::vector<const char*> says;
    };
    std::vector<Case> cases = {
        {"bundles/templates/UI/Card.json",
         R"({"name": "Card", "children": [{"name": "Icon", "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "UIAtlas/Icons#nope"}}]}]})",
         {"bundles/templates/UI/Card.json", "Icon", "sprite", "UIAtlas/Icons#nope"}},
        {"bundles/scenes/Hall.json",
         R"({"name": "Hall", "roots": [{"name": "A"}, {"name": "Star", "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "UIAtlas/Missing#star"}}]}]})",
         {"bundles/scenes/Hall.json", "roots[1]", "UIAtlas/Missing#star"}},
        {"bundles/templates/UI/Card.json",
         R"({"name": "Card", "components": [{"type": "AudioSource", "fields": {"clip": "Audio/Once/none"}}]})",
         {"Card.json", "clip", "Audio/Once/none"}},
        {"bundles/templates/UI/Card.json",
         R"({"name": "Card", "components": [{"type": "NoSuchThing"}]})",
         {"Card.json", "NoSuchThing"}},
        {"bundles/tables/data/config/ItemConfig.json",
         R"({"Datas": [{"id": 1}, 7]})",
         {"ItemConfig.json", "row 1"}},
        {"bundles/tables/data/config/ItemConfig.json",
         R"({"Datas": [{"id": 1},)",
         {"ItemConfig.json", "parse"}},
        {"bundles/templates/UI/Card.json",
         R"({"name": "Card", "components": [{"type": "SpriteRenderer", "fields": {"colour": "#fff"}}]})",
         {"Card.json", "colour", "unknown field"}},
        // Last: the file stays for the cases after it.
        {"bundles/materials/Glow.json",
         R"({"effect": "default", "textures": {"_MainTex": "Textures/none"}})",
         {"materials/Glow.json", "textures._MainTex", "Textures/none"}},
    };
    for (auto& c : cases) {
        // The sample is written first, so that the broken file put next is not overwritten and
        // earlier damage to sample files is undone.
        writeSample();
        put(c.file, c.text);
        // Removed before the run, so finding the folder afterwards proves that this run wrote it.
        fs::remove_all(options.outDir);
        auto r = run();
        EXPECT_FALSE(r.ok) << c.file;
        auto all = joined(r);
        for (auto* s : c.says)
            EXPECT_NE(all.find(s), std::string::npos) << "expected '" << s << "' in: " << all;
        EXPECT_FALSE(fs::exists(options.outDir)) << c.file << ": something was written";
    }
}

TEST_F(PackerTest, SettingsThatWouldBreakTheBundleListAreRefused) {
    struct Case {
        // A pointer to member lets one table cover different settings; options.*c.setting below
        // picks the field.
        std::string packer::PackOptions::*setting;
        const char* value;
        const char* says;
    };
    const Case cases[] = {{&packer::PackOptions::seed, "a|b", "seed"},
                          {&packer::PackOptions::seed, "a\r", "seed"},
                          {&packer::PackOptions::versionData, "1\n2", "version data"},
                          {&packer::PackOptions::game, "", "game name"},
                          {&packer::PackOptions::game, "../x", "game name"}};
    for (auto& c : cases) {
        auto saved = options;
        options.*c.setting = c.value;
        auto r = run();
        // Restored before the checks, so each case differs from valid settings in one value alone.
        options = saved;
        EXPECT_FALSE(r.ok) << c.value;
        EXPECT_NE(joined(r).find(c.says), std::string::npos) << joined(r);
        EXPECT_FALSE(fs::exists(options.outDir)) << c.value;
    }
}

TEST_F(PackerTest, RebuildsOnlyWhatChanged) {
    auto first = run();
    ASSERT_TRUE(first.ok) << joined(first);
    EXPECT_EQ(first.built, 7);  // five bundles, the manifest and the built-ins
    auto again = run();
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.built, 0);
    // Together with the zero above, this shows that the second run looked at all seven and wrote
    // none.
    EXPECT_EQ(again.upToDate, 7);

    put("bundles/tables/data/config/ItemConfig.json", R"({"Datas": [{"id": 1, "name": "lid"}]})");
    auto changed = run();
    ASSERT_TRUE(changed.ok);
    EXPECT_EQ(changed.built, 1);
    // The total in the progress line counts what is to be built, 1 here, not the seven outputs.
    EXPECT_NE(std::find(progress.begin(), progress.end(), "[1/1] data/config.bundle"),
              progress.end());

    // A damaged output file is noticed and written again.
    std::ofstream(bundleFile("audio/once/tap.bundle"), std::ios::binary | std::ios::app) << "x";
    // Just the output grew by one byte and the sources are as before, so comparing the content
    // alone would not notice it.
    EXPECT_EQ(run().built, 1);

    // A bundle whose content left goes with its file; the manifest changes with it.
    fs::remove(options.contentDir / "bundles/sounds/Audio/Once/tap.sfx.json");
    // A card without components refers to no sound. A reference to the removed one would make the
    // pack fail, as the first test shows for a missing clip.
    put("bundles/templates/UI/Card.json", R"({"name": "Card"})");
    auto removed = run();
    ASSERT_TRUE(removed.ok) << joined(removed);
    EXPECT_FALSE(fs::exists(bundleFile("audio/once/tap.bundle")));
    EXPECT_EQ(removed.built, 2);  // the template and the manifest
}

TEST_F(PackerTest, TwoFoldersSharingACacheStayUpToDate) {
    const fs::path first = options.outDir, second = dir / "out2";
    ASSERT_TRUE(run().ok);
    options.outDir = second;
    auto other = run();
    ASSERT_TRUE(other.ok) << joined(other);
    // The second folder starts empty, so all seven are written there although the first folder is
    // up to date.
    EXPECT_EQ(other.built, 7);
    // Each folder keeps its own stamps and list: neither pack undoes the other's.
    options.outDir = first;
    // Back to the first folder after packing into the second: a record shared by both would show
    // up here as rebuilds or removals.
    auto again = run();
    EXPECT_EQ(again.built, 0) << joined(again);
    for (auto& line : progress) EXPECT_FALSE(line.starts_with("removed")) << line;
    options.outDir = second;
    // The same in the other direction, after the first folder was packed again.
    EXPECT_EQ(run().built, 0);
    EXPECT_TRUE(fs::exists(second / "Android/proj_tesk/ui/card.prefab.bundle"));
}

TEST_F(PackerTest, ChangingTheSeedReciphersTheDataBundleOnly) {
    ASSERT_TRUE(run().ok);
    options.seed = "other";
    auto r = run();
    ASSERT_TRUE(r.ok);
    // One of seven: the other bundles, the manifest and the built-ins do not depend on the seed.
    // The test checks the count, not which output was written.
    EXPECT_EQ(r.built, 1);
}

}  // namespace
