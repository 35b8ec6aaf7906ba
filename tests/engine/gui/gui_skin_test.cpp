// Skins as content: the JSON read strictly into styles, the skin the GUI makes of it, a content
// font drawn in place of the font file, and the glyph atlas listed with the live textures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/gui_skin.h"
#include "engine/assets/live_assets.h"
#include "engine/core/json_read.h"
#include "engine/core/player.h"
#include "engine/gui/gui.h"
#include "engine/render/render.h"

namespace gui = eng::gui;

namespace {

// Answers the skin reader's lookups without touching any files. A name beginning with "missing"
// gives null, which drives the not-found errors; otherwise the kind picks a font or a texture.
// Each result carries the requested name, so a test can tell which lookup ended up in which style.
std::shared_ptr<eng::Asset> Resolve(const std::string& name, std::string_view kind) {
    if (name.starts_with("missing")) return nullptr;
    if (kind == eng::Font::kKind) {
        auto f = std::make_shared<eng::Font>();
        f->name = name;
        return f;
    }
    auto t = std::make_shared<eng::Texture>();
    t->name = name;
    return t;
}

// Two steps can fail here, the JSON parse and the skin reading. Both give null and report through
// the same string, so callers need just one check.
std::shared_ptr<eng::GuiSkinAsset> Read(const std::string& text, std::string& error) {
    auto doc = eng::parseJson(text, error);
    return doc ? eng::readGuiSkin(*doc, Resolve, error) : nullptr;
}

TEST(GuiSkinAsset, AuthoredStylesLieOverTheGuisOwnLook) {
    std::string error;
    auto asset = Read(R"({"font": "Font/Cjk", "fontSize": 24, "scrollbarWidth": 9,
        "styles": {
          "button": {"background": "#FF0000", "padding": [1, 2, 3, 4], "alignment": "LowerRight",
                     "backgroundImage": "Debugger/bar"},
          "toggle": {"base": "button", "textColor": [0, 1, 0, 1]},
          "row": {"fontSize": 15, "bold": true, "fixedHeight": 21.5, "wordWrap": true},
          "panel": {"base": "box", "border": 2},
          "window": {"scrollbars": false}}})",
                      error);
    ASSERT_NE(asset, nullptr) << error;
    const gui::Skin skin = gui::makeSkin(*asset);
    // An untouched skin, the reference for everything the JSON does not mention.
    const gui::Skin plain;
    ASSERT_NE(skin.font, nullptr);
    EXPECT_EQ(skin.font->name, "Font/Cjk");
    EXPECT_EQ(skin.fontSize, 24);
    EXPECT_EQ(skin.scrollbarWidth, 9);
    // The colour has six hex digits and no alpha, which reads as fully opaque.
    EXPECT_EQ(skin.button.background, (eng::Color{1, 0, 0, 1}));
    // Edges are given as left, right, top, bottom, so the 2 in [1, 2, 3, 4] is the right one.
    EXPECT_EQ(skin.button.padding.right, 2);
    EXPECT_EQ(skin.button.alignment, eng::TextAnchor::LowerRight);
    ASSERT_NE(skin.button.backgroundImage, nullptr);
    EXPECT_EQ(skin.button.backgroundImage->name, "Debugger/bar");
    EXPECT_EQ(skin.button.activeBackground, plain.button.activeBackground);  // left as it was
    // A style made from another starts from that one as the skin has it.
    EXPECT_EQ(skin.toggle.background, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(skin.toggle.textColor, (eng::Color{0, 1, 0, 1}));
    // Being based on the button brings over its look but not its name.
    EXPECT_EQ(skin.toggle.name, "toggle");
    const gui::Style* row = skin.find("row");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->fontSize, 15);
    EXPECT_TRUE(row->bold && row->wordWrap);
    EXPECT_EQ(row->fixedHeight, 21.5f);
    EXPECT_EQ(row->alignment, plain.label.alignment);  // custom styles start from the label
    const gui::Style* panel = skin.find("panel");
    ASSERT_NE(panel, nullptr);
    // The base may also be a built-in style the JSON leaves alone; then its default values are
    // what carries over.
    EXPECT_EQ(panel->background, plain.box.background);
    EXPECT_EQ(panel->border, 2);
    // Turning scrollbars off for one style must not reach the others, so the box is checked as
    // well.
    EXPECT_FALSE(skin.window.scrollbars);
    EXPECT_TRUE(skin.box.scrollbars);
}

// Each text holds one fault, and the message must begin its account with the path to the member,
// such as "styles.b.size". Refusal is complete: no partly filled skin comes back.
TEST(GuiSkinAsset, AFaultySkinIsRefusedNamingTheMember) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"([1, 2])", "a GUI skin is a JSON object"},
        {R"({"colour": "#FFF"})", "colour: unknown member"},
        {R"({"font": "missing/Font"})", "font: font not found: missing/Font"},
        {R"({"font": 3})", "font: expected a font name"},
        {R"({"fontSize": 1000})", "fontSize: expected an integer from 0 to 256"},
        {R"({"scrollbarWidth": -3})", "scrollbarWidth: expected a number up to 256"},
        {R"({"styles": []})", "styles: expected an object of named styles"},
        {R"({"styles": {"b": 1}})", "styles.b: expected an object"},
        {R"({"styles": {"b": {"size": 3}}})", "styles.b.size: unknown member"},
        {R"({"styles": {"b": {"base": "slider"}}})", "styles.b.base: expected one of label"},
        {R"({"styles": {"b": {"background": "red-ish"}}})", "styles.b.background: expected"},
        {R"({"styles": {"b": {"padding": [1, 2, 3]}}})",
         "styles.b.padding: expected [left, right, top, bottom]"},
        {R"({"styles": {"b": {"margin": [1, 2, 3, 1e9]}}})", "styles.b.margin: edges are"},
        {R"({"styles": {"b": {"border": 1e30}}})", "styles.b.border: expected a number"},
        {R"({"styles": {"b": {"fontSize": 2.5}}})", "styles.b.fontSize: expected an integer"},
        {R"({"styles": {"b": {"bold": 1}}})", "styles.b.bold: expected true or false"},
        {R"({"styles": {"b": {"scrollbars": "no"}}})", "styles.b.scrollbars: expected true or"},
        {R"({"styles": {"b": {"alignment": "Middle"}}})", "styles.b.alignment: expected an anchor"},
        {R"({"styles": {"b": {"backgroundImage": "missing/bar"}}})",
         "styles.b.backgroundImage: texture not found: missing/bar"},
        {R"({"styles": {"": {}}})", "styles: style names have 1 to 64 characters"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Read(c.text, error), nullptr) << c.text;
        // A substring match, so several expected texts stop early, for instance before the full
        // list of allowed bases.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

// Reads the whole file into the font's bytes. Null means the file could not be opened, which the
// caller turns into a skipped test.
std::shared_ptr<eng::Font> FontFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto f = std::make_shared<eng::Font>();
    f->name = "cjk";
    f->bytes.assign(std::istreambuf_iterator<char>(in), {});
    return f;
}

// Gives the size under which the glyph atlas is listed among the live textures. It starts at -1,
// so an atlas that is not listed cannot be mistaken for one of zero bytes.
std::int64_t ListedAtlasBytes() {
    std::int64_t bytes = -1;
    for (const auto& e : eng::live::list(eng::Texture::kKind))
        if (e.name == "GuiGlyphAtlas") bytes = e.size;
    return bytes;
}

// Members are built in the order written, and the order matters: the renderer and the GUI are
// started on the player, and the pass is added to the GUI. Destruction runs the other way, so the
// pass goes first.
struct GuiFont : ::testing::Test {
    static constexpr int kW = 320, kH = 120;
    eng::Player player{{.headless = true,
                        .persistentDir = std::filesystem::temp_directory_path() / "eng_gui_font",
                        .logToFile = false}};
    eng::Renderer& renderer =
        eng::startRenderer(player, {.headless = true, .width = kW, .height = kH});
    gui::Gui& g = gui::startGui(player);
    gui::Pass pass = g.addPass([] {
        gui::beginArea({0, 0, kW, kH});
        // Mixes Chinese and Latin text, so the drawn pixels depend on both kinds of glyph.
        gui::label("调试 Debug");
        gui::endArea();
    });
};

TEST_F(GuiFont, AContentFontDrawsInPlaceOfTheFontFileAndTheAtlasIsListed) {
    auto font = FontFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    if (!font) GTEST_SKIP() << "no CJK font file on this machine";
    // The atlas does not exist until a frame has drawn text, so its size is read after this one.
    player.frame();
    const std::int64_t fileAtlas = g.glyphAtlasBytes();
    EXPECT_GT(fileAtlas, 0);
    EXPECT_EQ(ListedAtlasBytes(), fileAtlas);
    // Kept to compare whole images later: the content font has to change them, and going back to
    // the file has to restore them exactly.
    const auto fileText = renderer.readPixels();

    g.setFont(font, 40);  // twice the options' size: larger glyphs, a larger atlas
    player.frame();
    EXPECT_EQ(g.font(), font);
    EXPECT_GT(g.glyphAtlasBytes(), fileAtlas);
    // The listing must follow the new atlas and not keep the size noted for the earlier one.
    EXPECT_EQ(ListedAtlasBytes(), g.glyphAtlasBytes());
    EXPECT_NE(renderer.readPixels(), fileText);

    g.setFont(nullptr);  // back to the file
    player.frame();
    // Equal size and equal pixels together show that neither the content font nor its size of 40
    // lingers.
    EXPECT_EQ(g.glyphAtlasBytes(), fileAtlas);
    EXPECT_EQ(renderer.readPixels(), fileText);
}

TEST_F(GuiFont, AFontWithoutBytesFallsBackToTheFontFile) {
    player.frame();
    const std::int64_t fileAtlas = g.glyphAtlasBytes();
    const auto fileText = renderer.readPixels();
    // An empty font, with a size that would enlarge the glyphs if it were used. The unchanged
    // atlas size and pixels show that the size is dropped along with the font.
    g.setFont(std::make_shared<eng::Font>(), 40);
    player.frame();
    EXPECT_EQ(g.glyphAtlasBytes(), fileAtlas);
    EXPECT_EQ(renderer.readPixels(), fileText);
}

}  // namespace
