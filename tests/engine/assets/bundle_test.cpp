/*
 * Opens bundles that are written in memory and loads assets of each kind from them. The tests
 * compare pointers as well as values, because repeated loads, an atlas with its sprites, and equal
 * fonts in different bundles must share objects or buffers. Others cover what unloading leaves
 * behind and how a damaged entry fails without spoiling the rest of its bundle.
 */
#include "fixture.h"

namespace {

// EXPECT is used because a gtest ASSERT can't leave a function that returns a value; when opening
// fails, the caller gets null.
std::shared_ptr<eng::Bundle> openSample() {
    std::string error;
    auto b = eng::Bundle::openBytes(sampleBundle(), error);
    EXPECT_TRUE(b) << error;
    return b;
}

TEST(Bundle, IndexKeepsOrderAndTheFirstAssetIsMain) {
    auto b = openSample();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name(), "sample.bundle");
    EXPECT_EQ(b->mainAssetName(), "Readme");
    auto names = b->assetNames();
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[1], "Common");
    EXPECT_EQ(names[9], "Graph");
    EXPECT_EQ(b->sceneNames(), std::vector<std::string>{"Hall"});
    auto main = b->loadMain();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->kind(), "text");
    EXPECT_EQ(static_cast<eng::TextAsset&>(*main).text(), "hello, 奶茶");
}

// A font that several bundles carry (and a font file of the same bytes) is one buffer; a bundle
// unloaded with its objects empties its own font, never the others'.
TEST(Bundle, OneFontInSeveralBundlesIsHeldOnce) {
    // The fill byte alone decides the font's content, so bundles a and b carry equal bytes under
    // different bundle names, and c differs.
    auto fontBundle = [](const std::string& name, std::uint8_t fill) {
        eng::BundleWriter w(name);
        w.add("Font", "font", std::vector<std::uint8_t>(4096, fill), {{"size", 20}});
        std::string error;
        auto b = eng::Bundle::openBytes(must(w.finish(error), error), error);
        EXPECT_TRUE(b) << error;
        return b;
    };
    auto a = fontBundle("a.bundle", 7), b = fontBundle("b.bundle", 7),
         other = fontBundle("c.bundle", 8);
    auto fa = a->load<eng::Font>("Font"), fb = b->load<eng::Font>("Font"),
         fc = other->load<eng::Font>("Font");
    ASSERT_TRUE(fa && fb && fc);
    EXPECT_NE(fa, fb);  // two assets, as two bundles give them
    // Comparing addresses, not contents, proves that there is one buffer.
    EXPECT_EQ(fa->bytes.data(), fb->bytes.data());
    EXPECT_NE(fc->bytes.data(), fa->bytes.data());
    EXPECT_EQ(fc->bytes.size(), 4096u);
    // Sharing goes by content: a new vector with equal bytes yields the buffer already held, while
    // one byte fewer yields another.
    EXPECT_EQ(eng::shareFontBytes(std::vector<std::uint8_t>(4096, 7)).data(), fa->bytes.data());
    EXPECT_NE(eng::shareFontBytes(std::vector<std::uint8_t>(4095, 7)).data(), fa->bytes.data());

    a->unload(true);
    EXPECT_TRUE(fa->bytes.empty());
    ASSERT_EQ(fb->bytes.size(), 4096u);
    // Reading the last byte shows that the shared buffer is still whole after one of its holders
    // let go.
    EXPECT_EQ(fb->bytes.data()[4095], 7);
}

TEST(Bundle, EveryKindDecodes) {
    auto b = openSample();
    ASSERT_TRUE(b);
    std::string error;
    auto atlas = b->load<eng::SpriteAtlas>("Common", &error);
    ASSERT_TRUE(atlas) << error;
    auto ok = atlas->getSprite("btn_ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->rect, (eng::Rect{2, 1, 4, 3}));
    EXPECT_EQ(ok->border, (eng::Vec4{1, 1, 1, 1}));
    EXPECT_EQ(ok->atlasTag, "Common");
    // The native size is the width and height of the rect, 4 by 3.
    EXPECT_EQ(ok->nativeSize(), (eng::Vec2{4, 3}));
    EXPECT_EQ(atlas->getSprite("dot")->pivot, (eng::Vec2{0, 0}));
    EXPECT_FALSE(atlas->getSprite("BTN_OK"));  // exact names
    // The sprite entry and the atlas share one sprite and one page.
    EXPECT_EQ(b->load<eng::Sprite>("btn_ok"), ok);
    EXPECT_EQ(b->load<eng::Texture>("Common.page0"), ok->texture);

    auto mat = b->load<eng::Material>("Glow", &error);
    ASSERT_TRUE(mat) << error;
    EXPECT_EQ(mat->effect, "noiseGlow");
    EXPECT_TRUE(mat->isKeywordEnabled("GuideCircle"));
    EXPECT_FLOAT_EQ(mat->getFloat("_Bright"), 1.5f);
    EXPECT_EQ(mat->getVector("_Noise_Ctrl"), (eng::Vec4{9, 2, 10, 6}));
    // Colour channels are fractions of 255, so the alpha here is 128 / 255, about 0.502.
    EXPECT_FLOAT_EQ(mat->getColor("_Tint").a, 128.f / 255.f);
    EXPECT_EQ(mat->textures.at("_MainTex"), ok->texture);

    auto font = b->load<eng::Font>("Font");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->defaultSize, 40);
    EXPECT_EQ(font->faceIndex, 2);
    EXPECT_EQ(font->bytes.size(), 64u);

    auto tpl = b->load<eng::TemplateAsset>("Panel");
    ASSERT_TRUE(tpl);
    EXPECT_EQ(tpl->data["name"], "Panel");
    EXPECT_EQ(tpl->source, "sample.bundle/Panel");
    auto scene = b->loadScene("Hall");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->data["roots"][0]["name"], "Board");
    EXPECT_EQ(b->load<eng::AnimationClipAsset>("Shake")->data["length"], 0.5);
    auto graph = b->load<eng::BundleManifest>("Graph");
    ASSERT_TRUE(graph);
    // The result lists what the bundle needs, not the bundle itself, and is empty for one that
    // needs nothing.
    EXPECT_EQ(graph->getAllDependencies("a.bundle"), std::vector<std::string>{"b.bundle"});
    EXPECT_TRUE(graph->getAllDependencies("b.bundle").empty());
}

TEST(Bundle, TexturePixelsReadFromTheBottomLeft) {
    auto b = openSample();
    auto t = b->load<eng::Texture>("Common.page0");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->width, 8);
    ASSERT_EQ(t->height, 8);
    // The sprite rect (2, 1, 4, 3) from the bottom-left: its top-left pixel is image row 8-1-3 = 4.
    auto block = t->getPixels(2, 1, 4, 3);
    // 4 columns by 3 rows at 4 bytes a pixel make 48 bytes.
    ASSERT_EQ(block.size(), 4u * 3 * 4);
    // The block's rows run top to bottom like the texture's: row 0 is the rect's top row.
    EXPECT_EQ(block[0], 2);
    // The first two channels read back as the pixel's column and image row, here column 2 and row
    // 4.
    EXPECT_EQ(block[1], 4);
    // The last pixel, row 2 and column 3 of the block, starts at byte (2 * 4 + 3) * 4 = 44. In the
    // image that is column 2 + 3 = 5 and row 4 + 2 = 6.
    EXPECT_EQ(block[(2 * 4 + 3) * 4 + 0], 5);
    EXPECT_EQ(block[(2 * 4 + 3) * 4 + 1], 6);
}

TEST(Bundle, WrongKindOrMissingAssetFailsWithItsName) {
    auto b = openSample();
    std::string error;
    // The name exists but under another kind, so the message must give both the kind asked for and
    // the kind held.
    EXPECT_FALSE(b->load<eng::Texture>("Readme", &error));
    EXPECT_NE(error.find("no texture 'Readme'"), std::string::npos) << error;
    EXPECT_NE(error.find("holds a text"), std::string::npos) << error;
    EXPECT_FALSE(b->load<eng::Sprite>("missing", &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST(Bundle, LoadsShareOneObjectAndLoadAllFollowsTheIndex) {
    auto b = openSample();
    // Both pointers are alive during the comparison, so equality means one object and not a reused
    // address.
    EXPECT_EQ(b->load<eng::TextAsset>("Readme"), b->load<eng::TextAsset>("Readme"));
    std::string error;
    auto all = b->loadAll(&error);
    ASSERT_EQ(all.size(), 10u) << error;
    EXPECT_EQ(all[0]->name, "Readme");
    EXPECT_EQ(all[4]->kind(), "material");
}

TEST(Bundle, UnloadKeepsOrReleasesWhatWasLoaded) {
    auto keep = openSample();
    auto text = keep->load<eng::TextAsset>("Readme");
    auto page = keep->load<eng::Texture>("Common.page0");
    // With false, objects already loaded keep their data, but the bundle itself refuses every
    // later load, even of an asset it gave out before.
    keep->unload(false);
    EXPECT_TRUE(keep->isUnloaded());
    EXPECT_EQ(text->text(), "hello, 奶茶");
    EXPECT_EQ(page->pixels.size(), 8u * 8 * 4);
    std::string error;
    EXPECT_FALSE(keep->load<eng::TextAsset>("Readme", &error));
    EXPECT_NE(error.find("unloaded"), std::string::npos);

    auto drop = openSample();
    auto atlas = drop->load<eng::SpriteAtlas>("Common");
    auto dropText = drop->load<eng::TextAsset>("Readme");
    // With true, loaded objects are emptied in place: the pointers held here stay valid, but their
    // contents are gone.
    drop->unload(true);
    EXPECT_TRUE(dropText->bytes.empty());
    EXPECT_TRUE(atlas->sprites.empty());
}

TEST(Bundle, BadDataInsideAnEntryFailsThatLoadOnly) {
    // The writer accepts all these entries as they are; each fault shows only when its own asset
    // is loaded.
    eng::BundleWriter w("bad.bundle");
    w.add("Broken", "material", std::string("{not json"));
    // The atlas names page P before P is added, which works because the page is looked up at load
    // time. A 9 by 9 rect can't fit that 4 by 4 texture.
    w.add("Outside", "atlas",
          nlohmann::json{{"pages", {"P"}}, {"sprites", {{{"name", "s"}, {"rect", {0, 0, 9, 9}}}}}}
              .dump());
    w.add("P", "texture", eng::media::encodePng(gradient(4, 4)));
    w.add("NotPng", "texture", std::string("png? no"));
    w.add("Odd", "gizmo", std::string("?"));
    std::string error;
    auto b = eng::Bundle::openBytes(must(w.finish(error), error), error);
    ASSERT_TRUE(b) << error;
    for (auto [name, kind, says] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"Broken", "material", "malformed JSON"},
             {"Outside", "atlas", "outside its texture"},
             {"NotPng", "texture", "does not decode"},
             {"Odd", "gizmo", "unknown asset kind"}}) {
        // Cleared so that the message of an earlier case can't satisfy the checks of this one.
        error.clear();
        EXPECT_FALSE(b->load(name, kind, &error)) << name;
        EXPECT_NE(error.find(says), std::string::npos) << name << ": " << error;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    // P still loads after its neighbours have failed, including the atlas that uses it.
    EXPECT_TRUE(b->load<eng::Texture>("P"));
}

TEST(Bundle, WriterOutputIsReproducible) {
    // The sample is built twice and compared byte for byte, so anything that varies between two
    // runs of the writer would show.
    EXPECT_EQ(sampleBundle(), sampleBundle());
}

}  // namespace
