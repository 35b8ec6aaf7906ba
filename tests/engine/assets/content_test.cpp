// The sample content as the build packed it (GF_CONTENT_DIR), read the way the game reads it.
#include "engine/audio/audio.h"
#include "engine/audio/source.h"
#include "engine/render/render.h"
#include "engine/render/world_renderers.h"
#include "fixture.h"

namespace {

// The order of the members matters: dir_ comes first because the player's settings use it, and
// assets comes last because it is installed on the player. The constructor body runs after all
// three exist, so it can register component types on the player.
class PackedContent : public ::testing::Test {
protected:
    PackedContent() {
        eng::log::setConsole(false);
        // Templates and scenes name their components by type, so the types must be registered
        // before a test instantiates anything.
        eng::registerRenderComponents(player.components());
        eng::registerAudioComponents(player.components());
    }
    ~PackedContent() override { std::filesystem::remove_all(dir_); }
    // The process id and the test name keep the folders of tests that run side by side apart.
    std::filesystem::path dir_ = std::filesystem::path(::testing::TempDir()) /
                                 ("packed-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    eng::Player player{{.headless = true,
                        .contentDir = GF_CONTENT_DIR,
                        .persistentDir = dir_,
                        .logToFile = false}};
    eng::Assets& assets = eng::Assets::install(player);
};

TEST_F(PackedContent, TemplateFromItsBundleGetsItsAtlasSpritesAndSound) {
    // The path has no extension or bundle name; the resolver finds the bundle from it. Asking for
    // the template kind is what allows the static_cast below.
    auto tpl = assets.resolve("UI/Sample/SampleCard", eng::TemplateAsset::kKind);
    ASSERT_TRUE(tpl);
    std::string error;
    auto card = eng::instantiate(static_cast<eng::TemplateAsset&>(*tpl), nullptr, &error);
    ASSERT_TRUE(card) << error;
    auto* frame = card->get<eng::SpriteRenderer>();
    ASSERT_TRUE(frame && frame->sprite());
    EXPECT_EQ(frame->sprite()->name, "frame");
    EXPECT_EQ(frame->sprite()->atlasTag, "Sample");
    EXPECT_EQ(frame->sprite()->nativeSize(), (eng::Vec2{64, 64}));
    EXPECT_EQ(frame->sprite()->border, (eng::Vec4{16, 16, 16, 16}));
    auto* icon = card->find("Icon")->get<eng::SpriteRenderer>();
    ASSERT_TRUE(icon && icon->sprite());
    EXPECT_EQ(icon->sprite()->texture, frame->sprite()->texture);  // one atlas page
    ASSERT_TRUE(icon->material);
    EXPECT_EQ(icon->material->effect, "noiseGlow");
    EXPECT_TRUE(icon->material->textures.at("_NoiseTex"));
    auto* click = card->get<eng::AudioSource>();
    ASSERT_TRUE(click && click->clip());
    // The bounds are loose: they accept a short click of 0.03 to 0.2 s and reject an empty or a
    // long sound.
    EXPECT_GT(click->clip()->length, 0.03f);
    EXPECT_LT(click->clip()->length, 0.2f);
    // The emoji picture is coloured, not a white mask.
    auto& s = *icon->sprite();
    // The sprite's rect is measured from the bottom-left, as getPixels expects, so it is passed on
    // without flipping y.
    auto px = s.texture->getPixels(static_cast<int>(s.rect.x), static_cast<int>(s.rect.y),
                                   static_cast<int>(s.rect.width), static_cast<int>(s.rect.height));
    bool coloured = false;
    // Stops at the first nearly opaque pixel whose channels differ. White (255, 255, 255) or any
    // grey doesn't count, while (255, 80, 80) does; edge pixels with alpha up to 200 are passed
    // over.
    for (std::size_t i = 0; i + 3 < px.size() && !coloured; i += 4)
        coloured = px[i + 3] > 200 && (px[i] != px[i + 1] || px[i + 1] != px[i + 2]);
    EXPECT_TRUE(coloured);
}

TEST_F(PackedContent, SceneLoadsByNameFromItsBundle) {
    std::string error;
    // Only the scene's name is given, and finding and opening its bundle is left to the installed
    // assets.
    eng::Scene* scene = eng::scenes().load("SampleScene", eng::SceneLoadMode::Single, &error);
    ASSERT_TRUE(scene) << error;
    EXPECT_EQ(scene->name(), "SampleScene");
    EXPECT_EQ(eng::scenes().settings(*scene)["background"], "#FFD9A8");
    auto* backdrop = eng::world().find("Backdrop");
    ASSERT_TRUE(backdrop);
    auto* sky = backdrop->get<eng::SpriteRenderer>();
    ASSERT_TRUE(sky && sky->sprite());
    EXPECT_EQ(sky->sprite()->nativeSize(), (eng::Vec2{128, 256}));
    auto* music = eng::world().find("Music")->get<eng::AudioSource>();
    ASSERT_TRUE(music && music->clip());
    EXPECT_NEAR(music->clip()->length, 8.f, 0.01f);
    // The scene's bundle is now known to the assets under its full lower-case name, which shows
    // where the scene came from.
    EXPECT_TRUE(assets.find("scene/samplescene.scene.bundle"));
}

// The scene and a card drawn headless, as a player would see them; the screenshot lands in
// the build folder.
TEST_F(PackedContent, SceneAndCardDrawFromTheirBundles) {
    eng::Renderer& r = eng::startRenderer(player, {.headless = true, .width = 540, .height = 960});
    ASSERT_TRUE(r.ok()) << r.error();
    std::string error;
    ASSERT_TRUE(eng::scenes().load("SampleScene", eng::SceneLoadMode::Single, &error)) << error;
    auto tpl = assets.resolve("UI/Sample/SampleCard", eng::TemplateAsset::kKind);
    ASSERT_TRUE(tpl);
    auto card = eng::instantiate(static_cast<eng::TemplateAsset&>(*tpl), nullptr, &error);
    ASSERT_TRUE(card) << error;
    // Set before the frame, because the screenshot and every pixel read below show that single
    // frame.
    card->transform().setPosition({0, -1, 0});
    player.frame();
    auto shot =
        std::filesystem::path(GF_BUILD_DIR) / "screenshots" / "engine_assets" / "sample_scene.png";
    // A fresh build folder doesn't have these directories yet.
    std::filesystem::create_directories(shot.parent_path());
    ASSERT_TRUE(r.saveScreenshot(shot, &error)) << error;

    auto* camera = eng::Camera::main();
    ASSERT_TRUE(camera);
    // Screen points count y from the bottom and pixel() counts rows from the top, hence the flip:
    // with a height of 960, y = 0 becomes row 959 and y = 959 becomes row 0.
    auto at = [&](eng::Vec3 world) {
        eng::Vec3 p = camera->worldToScreenPoint(world);
        return r.pixel(static_cast<int>(p.x), r.height() - 1 - static_cast<int>(p.y));
    };
    eng::Color berry = at({0.9f, 1.75f, 0});  // the strawberry emoji: red
    EXPECT_GT(berry.r, 0.6f);
    EXPECT_LT(berry.g, 0.4f);
    eng::Color sky = at({-1.5f, 0.5f, 0});  // the sky gradient: warm and light
    EXPECT_GT(sky.r, 0.9f);
    EXPECT_GT(sky.b, 0.5f);
    eng::Color button = at({0, -1.7f, 0});  // the green OK button
    // Green is compared with the other channels instead of a fixed value, so a change of shade
    // doesn't break the test.
    EXPECT_GT(button.g, button.r);
    EXPECT_GT(button.g, button.b);
}

TEST_F(PackedContent, BundlesHaveTheNamesTheLoadersAskFor) {
    std::string error;
    // The manifest is an asset in a bundle of its own and lists the other bundles and their
    // dependencies.
    auto manifestBundle = assets.open("proj_tesk", error);
    ASSERT_TRUE(manifestBundle) << error;
    auto manifest = manifestBundle->load<eng::BundleManifest>("AssetBundleManifest", &error);
    ASSERT_TRUE(manifest) << error;
    // These are lower-case paths with the asset's own extension, if kept, before .bundle. EXPECT
    // lets one run report every name that is missing.
    for (auto* name : {"uiatlas/sample.spriteatlas.bundle", "ui/sample/samplecard.prefab.bundle",
                       "scene/samplescene.scene.bundle", "materials/sampleglow.mat.bundle",
                       "audio/once/click.bundle", "data/config.bundle", "font/uifont.bundle"})
        EXPECT_NE(std::find(manifest->bundles.begin(), manifest->bundles.end(), name),
                  manifest->bundles.end())
            << name;
    auto deps = manifest->getAllDependencies("ui/sample/samplecard.prefab.bundle");
    // Sorted so that the comparison doesn't depend on the order in which the manifest returns
    // dependencies.
    std::sort(deps.begin(), deps.end());
    EXPECT_EQ(deps, (std::vector<std::string>{"audio/once/click.bundle",
                                              "materials/sampleglow.mat.bundle",
                                              "uiatlas/sample.spriteatlas.bundle"}));
    // Every ordinary bundle the game opens at offset 512.
    auto atlas = eng::Bundle::openFile(assets.bundleRoot() / "uiatlas/sample.spriteatlas.bundle",
                                       512, error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->mainAssetName(), "Sample");
    // Opened by name through the assets, where the caller gives neither a folder nor an offset.
    auto sounds = assets.open("audio/once/bubbletea.bundle", error);
    ASSERT_TRUE(sounds) << error;
    EXPECT_EQ(sounds->mainAssetName(), "bubbletea");
}

TEST_F(PackedContent, BuiltInResourcesComeFirst) {
    auto font = assets.resolve("Font/SIMHEI", eng::Font::kKind);
    ASSERT_TRUE(font);
    // More than a million bytes tells a full font file from an empty or stub one.
    EXPECT_GT(static_cast<eng::Font&>(*font).bytes.size(), 1000000u);
    // An unknown font gives null and no substitute.
    EXPECT_FALSE(assets.resolve("Font/NoSuchFont", eng::Font::kKind));
    // The part after # picks a sprite inside the atlas; the atlas exists, but a name it lacks
    // still gives null.
    EXPECT_FALSE(assets.resolve("UIAtlas/Sample#no_such_sprite", eng::Sprite::kKind));
}

}  // namespace
