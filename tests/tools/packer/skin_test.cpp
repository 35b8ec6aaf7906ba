// GUI skins: a built-in skin packs with its font and pictures and decodes from the bundle; a
// skin with a fault fails the build naming the file and the member.
#include "engine/assets/gui_skin.h"
#include "fixture.h"

namespace {

constexpr const char* kFont = R"({"source": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})";

TEST_F(PackerTest, ABuiltInSkinPacksWithItsFontAndPictures) {
    put("builtin/fonts/Font/Tools.font.json", kFont);
    putPng("builtin/textures/Tools/bar.png", 8, 4, 30);
    put("builtin/skins/Tools/Skin.skin.json",
        R"({"font": "Font/Tools", "fontSize": 18,
            "styles": {"button": {"backgroundImage": "Tools/bar", "padding": [1, 2, 3, 4]}}})");
    auto r = run();
    ASSERT_TRUE(r.ok) << joined(r);
    std::string error;
    auto bundle = eng::Bundle::openFile(options.outDir / "builtin.bundle", 0, error);
    ASSERT_TRUE(bundle) << error;
    auto skin = bundle->load<eng::GuiSkinAsset>("Tools/Skin", &error);
    ASSERT_TRUE(skin) << error;
    ASSERT_TRUE(skin->font);
    EXPECT_FALSE(skin->font->bytes.empty());
    EXPECT_EQ(skin->fontSize, 18);
    ASSERT_EQ(skin->styles.size(), 1u);
    ASSERT_TRUE(skin->styles[0].backgroundImage);
    EXPECT_EQ(skin->styles[0].backgroundImage->width, 8);
}

TEST_F(PackerTest, AFaultySkinFailsTheBuildNamingFileAndMember) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {R"({"font": "Font/Elsewhere"})", "font: font not found: Font/Elsewhere"},
        {R"({"styles": {"button": {"colour": "#fff"}}})", "styles.button.colour: unknown member"},
        {R"({"styles": {"button": {"backgroundImage": "Tools/none"}}})",
         "styles.button.backgroundImage: texture not found: Tools/none"},
    };
    for (const auto& c : cases) {
        writeSample();
        // A font of an ordinary bundle is not the skin's to name.
        put("bundles/fonts/Font/Elsewhere.font.json", kFont);
        put("builtin/skins/Tools/Skin.skin.json", c.text);
        fs::remove_all(options.outDir);
        auto r = run();
        EXPECT_FALSE(r.ok) << c.text;
        const std::string all = joined(r);
        EXPECT_NE(all.find("builtin/skins/Tools/Skin.skin.json"), std::string::npos) << all;
        EXPECT_NE(all.find(c.says), std::string::npos) << all;
    }
}

}  // namespace
