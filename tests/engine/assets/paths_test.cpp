/*
 * Pins down how the names a game uses turn into a bundle file name and an asset inside it. The
 * first test calls the builder for each kind of bundle directly; the second gives locate a path
 * and a kind and compares every field of the result. Only strings are compared, so no bundle has
 * to exist.
 */
#include <gtest/gtest.h>

#include "engine/assets/paths.h"

namespace {

using eng::paths::Location;

// Bundle names are lowercased, with a folder and ending set by kind, while asset names keep their
// case. assetName drops the folders and cuts at the first dot, so "audio/bgm.main.mp3" gives
// "bgm", not "bgm.main".
TEST(Paths, BundleNamesFollowTheLoaders) {
    EXPECT_EQ(eng::paths::genericBundle("data/config"), "data/config.bundle");
    EXPECT_EQ(eng::paths::templateBundle("UI/MainMenu/SettingUI"),
              "ui/mainmenu/settingui.prefab.bundle");
    EXPECT_EQ(eng::paths::materialBundle("UILight"), "materials/uilight.mat.bundle");
    EXPECT_EQ(eng::paths::atlasBundle("ui/Common"), "uiatlas/ui/common.spriteatlas.bundle");
    EXPECT_EQ(eng::paths::textureBundle("bg/Sky"), "textures/bg/sky.png.bundle");
    EXPECT_EQ(eng::paths::sceneBundle("LevelScene"), "scene/levelscene.scene.bundle");
    EXPECT_EQ(eng::paths::sceneBundle("Levels/LevelScene"), "scene/levels/levelscene.scene.bundle");
    EXPECT_EQ(eng::paths::assetName("audio/bgm.main.mp3"), "bgm");
    EXPECT_EQ(eng::paths::assetName("Readme"), "Readme");
    EXPECT_EQ(eng::paths::lastComponent("UI/MainMenu/SettingUI"), "SettingUI");
}

TEST(Paths, ReferencesLocateTheirBundleAndAsset) {
    struct Case {
        const char* path;
        const char* kind;
        Location where;
    };
    // What follows '#' depends on the kind: for an atlas sprite it fills the sprite field, for
    // "data/config#AudioData" it replaces the asset name. A sprite under Textures/ is loaded as a
    // texture, so its loadKind differs from the kind asked for.
    std::vector<Case> cases = {
        {"UIAtlas/Common#btn_ok",
         "sprite",
         {"uiatlas/common.spriteatlas.bundle", "Common", "atlas", "btn_ok"}},
        {"UIAtlas/ui/Common#a_b",
         "sprite",
         {"uiatlas/ui/common.spriteatlas.bundle", "Common", "atlas", "a_b"}},
        {"Textures/bg/Sky", "sprite", {"textures/bg/sky.png.bundle", "Sky", "texture", ""}},
        {"Textures/bg/Sky", "texture", {"textures/bg/sky.png.bundle", "Sky", "texture", ""}},
        {"UIAtlas/Common", "atlas", {"uiatlas/common.spriteatlas.bundle", "Common", "atlas", ""}},
        {"Materials/UILight",
         "material",
         {"materials/uilight.mat.bundle", "UILight", "material", ""}},
        {"UI/Items/CardItem",
         "template",
         {"ui/items/carditem.prefab.bundle", "CardItem", "template", ""}},
        {"LevelScene", "scene", {"scene/levelscene.scene.bundle", "LevelScene", "scene", ""}},
        {"Audio/Once/click", "audio", {"audio/once/click.bundle", "click", "audio", ""}},
        {"data/config#AudioData", "text", {"data/config.bundle", "AudioData", "text", ""}},
        {"Font/UIFont", "font", {"font/uifont.bundle", "UIFont", "font", ""}},
    };
    for (auto& c : cases) {
        auto got = eng::paths::locate(c.path, c.kind);
        // Fatal, because the lines below dereference the result.
        ASSERT_TRUE(got) << c.path;
        EXPECT_EQ(got->bundle, c.where.bundle) << c.path;
        EXPECT_EQ(got->asset, c.where.asset) << c.path;
        EXPECT_EQ(got->loadKind, c.where.loadKind) << c.path;
        EXPECT_EQ(got->sprite, c.where.sprite) << c.path;
    }
    // Refused are an empty path, an empty sprite name after '#', and a bare name for an atlas or a
    // material. A bare name is fine for a scene, as "LevelScene" above shows.
    for (auto [path, kind] :
         std::vector<std::pair<const char*, const char*>>{{"", "sprite"},
                                                          {"UIAtlas/Common#", "sprite"},
                                                          {"Common", "atlas"},
                                                          {"UILight", "material"}}) {
        EXPECT_FALSE(eng::paths::locate(path, kind)) << path << " " << kind;
    }
}

}  // namespace
