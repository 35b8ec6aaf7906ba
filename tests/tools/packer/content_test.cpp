// The content folders the build packed, read the way the game reads them: the bundle list first,
// then every bundle it names. GF_CONTENT_DIR holds the demos' content beside the game's;
// GF_GAME_CONTENT_DIR is what the game ships.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/assets.h"
#include "framework/data/encoding/file_bytes.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/cipher/md5.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(GF_CONTENT_DIR) / "Android" / "proj_tesk";

eng::BundleList readList(const fs::path& root = kRoot) {
    auto bytes = gf::fileio::readBytes(root / "ABFiles.txt").value_or(gf::Bytes{});
    // The release-list build setting decides whether the list itself is enciphered.
    auto text =
        gf::FileCipher::DecryptToString(bytes).value_or(std::string(bytes.begin(), bytes.end()));
    std::string error;
    auto list = eng::BundleList::parse(text, error);
    EXPECT_TRUE(list) << error;
    return list.value_or(eng::BundleList{});
}

std::shared_ptr<eng::Bundle> openListed(const eng::BundleList& list, const eng::BundleListEntry& e,
                                        std::string& error) {
    fs::path file = kRoot / e.fileName;
    if (!list.enciphered) return eng::Bundle::openFile(file, 0, error);
    if (!e.name.starts_with("data/")) return eng::Bundle::openFile(file, 512, error);
    auto plain = gf::FileCipher::DecryptConfigBytes(
        gf::fileio::readBytes(file).value_or(gf::Bytes{}), list.seed);
    if (!plain) {
        error = file.string() + ": does not decipher with the list's seed";
        return nullptr;
    }
    return eng::Bundle::openBytes(std::move(*plain), error);
}

TEST(PackedContent, EveryListedBundleOpensWithItsDigestAndSize) {
    auto list = readList();
    ASSERT_GE(list.entries().size(), 10u);
    for (auto& e : list.entries()) {
        auto digest = gf::digest::md5File(kRoot / e.fileName);
        ASSERT_TRUE(digest) << e.name;
        EXPECT_EQ(e.md5, digest->md5) << e.name;
        EXPECT_EQ(e.size, digest->size) << e.name;
        // One-shot sounds are listed raw too, for the native effect player.
        if (e.name.starts_with("audio/once/") && !e.name.ends_with(".bundle")) continue;
        std::string error;
        auto b = openListed(list, e, error);
        ASSERT_TRUE(b) << e.name << ": " << error;
        EXPECT_EQ(b->name(), e.name);
    }
    // The manifest bundle knows every other listed bundle.
    std::string error;
    auto* m = list.find("proj_tesk");
    ASSERT_TRUE(m);
    auto manifest =
        openListed(list, *m, error)->load<eng::BundleManifest>("AssetBundleManifest", &error);
    ASSERT_TRUE(manifest) << error;
    for (auto& e : list.entries()) {
        if (e.name == "proj_tesk" || !e.name.ends_with(".bundle")) continue;
        EXPECT_NE(std::find(manifest->bundles.begin(), manifest->bundles.end(), e.name),
                  manifest->bundles.end())
            << e.name;
    }
}

TEST(PackedContent, ConfigBundleHoldsTheSampleTable) {
    auto list = readList();
    auto* e = list.find("data/config.bundle");
    ASSERT_TRUE(e);
    std::string error;
    auto b = openListed(list, *e, error);
    ASSERT_TRUE(b) << error;
    auto table = b->load<eng::TextAsset>("SampleConfig", &error);
    ASSERT_TRUE(table) << error;
    auto rows = nlohmann::json::parse(table->text())["Datas"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["name"], "珍珠奶茶");
    // The scene bundle holds its level under the scene's own name.
    auto scene = openListed(list, *list.find("scene/samplescene.scene.bundle"), error);
    ASSERT_TRUE(scene) << error;
    EXPECT_EQ(scene->sceneNames(), std::vector<std::string>{"SampleScene"});
}

TEST(PackedContent, TheGameShipsWithoutTheDemosContent) {
    auto list = readList(fs::path(GF_GAME_CONTENT_DIR) / "Android" / "proj_tesk");
    ASSERT_TRUE(list.find("scene/zururarazodu.scene.bundle"));
    ASSERT_TRUE(list.find("data/config.bundle"));
    for (auto& e : list.entries())
        for (const char* demo : {"sample", "demo", "screentest"})
            EXPECT_EQ(e.name.find(demo), std::string::npos) << e.name;
    EXPECT_TRUE(readList().find("scene/samplescene.scene.bundle")) << "the demos' set has it";
}

}  // namespace
