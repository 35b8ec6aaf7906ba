// The sample content as the build packed it, through every entry point, as the game loads it:
// enciphered list, 512-byte headers, the enciphered configuration bundle, a scene bundle.
#include "engine/core/template.h"
#include "fixture.h"
#include "framework/resources/load_helper.h"
#include "framework/resources/res_load_helper.h"

namespace gf::test {
namespace {

class PackedContent : public ResourcesTest {
protected:
    PackedContent() : ResourcesTest(GF_CONTENT_DIR) {
        game = "proj_tesk";
        AppSetting::SetMineGameName(game);
        AppSetting::IsReleaseAB = true;
    }
};

TEST_F(PackedContent, EveryEntryPointLoadsByShortPathAndNothingStaysLoaded) {
    StartModules();
    ASSERT_TRUE(Res().bundleServices);
    EXPECT_TRUE(Logged("初始化VersionMondule完成"));
    EXPECT_TRUE(Logged("AssetbundleModule初始化完成"));

    // The enciphered configuration bundle, deciphered with the list's seed.
    std::shared_ptr<ResourcesInfo> config;
    bool configDone = false;
    ResLoadHelper::LoadAsset("data/config", [&](std::shared_ptr<ResourcesInfo> info) {
        config = info;
        configDone = true;
    });
    ASSERT_TRUE(RunUntil([&] { return configDone; }));
    ASSERT_TRUE(config) << Joined();
    auto table = config->LoadAsset<eng::TextAsset>("SampleConfig");
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->text().empty());

    // A template with three dependencies: all loaded before the answer.
    std::shared_ptr<ResourcesInfo> card;
    Res().LoadPrefab("UI/Sample/SampleCard",
                     [&](std::shared_ptr<ResourcesInfo> info) { card = info; });
    ASSERT_TRUE(RunUntil([&] { return card != nullptr; })) << Joined();
    for (auto* dep : {"uiatlas/sample.spriteatlas.bundle", "materials/sampleglow.mat.bundle",
                      "audio/once/click.bundle"})
        EXPECT_TRUE(AssetBundleManager::GetLoadedAssetBundle(dep)) << dep;
    auto copy = card->Instantiate(false);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "SampleCard");
    EXPECT_FALSE(copy->activeSelf());

    // Bundle-module entry points: an atlas, a sound, a cut atlas texture, a scene.
    auto& ab = GameFrameEntry::GetModule<AssetbundleModule>();
    auto atlasTask = ResLoadHelper::LoadSpriteAtlasAsync("Sample");
    auto soundTask = LoadHelper::LoadSound("Audio/Once/move");
    auto cutTask = LoadHelper::LoadTexture2DForAtlas("Sample", "frame");
    ASSERT_TRUE(
        RunUntil([&] { return atlasTask.isDone() && soundTask.isDone() && cutTask.isDone(); }));
    ASSERT_TRUE(atlasTask.state()->value && *atlasTask.state()->value);
    EXPECT_EQ((*atlasTask.state()->value)->tag, "Sample");
    ASSERT_TRUE(soundTask.state()->value && *soundTask.state()->value) << Joined();
    ASSERT_TRUE(cutTask.state()->value && *cutTask.state()->value);
    EXPECT_EQ((*cutTask.state()->value)->width, 64);
    EXPECT_EQ(ab.GetTexture2D("frame"), *cutTask.state()->value);

    bool sceneDone = false;
    std::vector<float> progress;
    ResLoadHelper::LoadScene(
        "SampleScene", [&](std::shared_ptr<ResourcesInfo>) { sceneDone = true; }, false,
        [&](float p) { progress.push_back(p); });
    ASSERT_TRUE(RunUntil([&] { return sceneDone; })) << Joined();
    EXPECT_EQ(eng::scenes().active().name(), "SampleScene");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.f);

    // Released records leave the manager's table 60 s later: nothing stays that nobody holds.
    Res().UnloadUnusedBundle(card);
    Res().UnloadUnusedBundle(config);
    EXPECT_TRUE(AssetBundleManager::GetLoadedAssetBundle("ui/sample/samplecard.prefab.bundle"));
    RunSeconds(61);
    EXPECT_FALSE(AssetBundleManager::GetLoadedAssetBundle("ui/sample/samplecard.prefab.bundle"));
    EXPECT_FALSE(AssetBundleManager::GetLoadedAssetBundle("materials/sampleglow.mat.bundle"));
    EXPECT_FALSE(AssetBundleManager::GetLoadedAssetBundle("data/config.bundle"));
}

TEST_F(PackedContent, SecondStartOfTheSameGameReadsTheListOnce) {
    StartModules();
    auto first = Res().bundleServices;
    GameFrameEntry::Shutdown();
    lines.clear();
    StartModules();
    EXPECT_EQ(Res().bundleServices, first);
    EXPECT_FALSE(Logged("StreamingABFiles"));
}

}  // namespace
}  // namespace gf::test
