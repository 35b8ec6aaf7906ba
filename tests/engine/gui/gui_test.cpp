#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/types.h"
#include "engine/core/player.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/render/render.h"

namespace gui = eng::gui;

namespace {

std::filesystem::path tempDir() {
    auto d = std::filesystem::temp_directory_path() / "eng_gui_tests";
    std::filesystem::create_directories(d);
    return d;
}

constexpr int kW = 400, kH = 300;

struct GuiTest : ::testing::Test {
    eng::Player player{{.headless = true, .persistentDir = tempDir(), .logToFile = false}};
    eng::Renderer& renderer =
        eng::startRenderer(player, {.headless = true, .width = kW, .height = kH});
    eng::Input& input = eng::startInput(player);
    gui::Gui& g = gui::startGui(player);

    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (auto& r : g.records()) out.push_back(r.kind);
        return out;
    }
    const gui::Record& find(std::string_view kind, std::string_view text = {}) const {
        for (auto& r : g.records())
            if (r.kind == kind && (text.empty() || r.text == text)) return r;
        throw std::runtime_error("no " + std::string(kind) + " " + std::string(text));
    }
    // The screen point (input's bottom-left pixels) at the centre of a record in window w.
    static eng::Vec2 centre(const eng::Rect& window, const gui::Record& r, float scale = 1) {
        float x = (window.x + r.rect.x + r.rect.width / 2) * scale;
        float y = (window.y + r.rect.y + r.rect.height / 2) * scale;
        return {x, static_cast<float>(kH) - y};
    }
};

TEST_F(GuiTest, RecordsTheDrawnRowsInOrderWithTheirStyles) {
    gui::Style& big = g.skin()["big"];
    big.fontSize = 30;
    bool on = false;
    auto pass = g.addPass([&] {
        gui::window(1, {10, 20, 300, 250}, "<b>GM</b>", [&] {
            gui::label("<color=yellow>警告</color> ok", &big);
            gui::beginHorizontal(&g.skin().box);
            gui::button("关闭", nullptr, {.width = 50, .height = 40});
            on = gui::toggle(on, "声音");
            gui::endHorizontal();
            gui::textField("100", nullptr, {.width = 120});
            gui::selectionGrid(1, {"a", "b", "c", "d"}, 3, &g.skin().toggle);
        });
    });
    player.frame();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"window", "label", "button", "toggle",
                                                 "horizontal", "textField", "selectionGrid"}));
    const auto& w = find("window");
    EXPECT_EQ(w.text, "<b>GM</b>");
    EXPECT_EQ(w.rect, (eng::Rect{10, 20, 300, 250}));
    EXPECT_EQ(find("label").style, "big");
    EXPECT_EQ(find("horizontal").style, "box");
    EXPECT_EQ(find("selectionGrid").text, "b");
    EXPECT_EQ(find("selectionGrid").style, "toggle");
    const auto& b = find("button");
    EXPECT_FLOAT_EQ(b.rect.width, 50);
    EXPECT_FLOAT_EQ(b.rect.height, 40);
    // Side by side in the horizontal group; the big label above is taller than one line.
    const auto& t = find("toggle");
    EXPECT_NEAR(t.rect.y, b.rect.y, 0.5f);
    EXPECT_GT(t.rect.x, b.rect.xMax());
    EXPECT_GE(find("label").rect.height, 30);
}

TEST_F(GuiTest, AScaleScopeDoublesPositionsAndSizes) {
    eng::Rect drawn;
    auto pass = g.addPass([&] {
        gui::ScaleScope s(2);
        drawn = gui::window(1, {0, 25, 100, 80}, "GMWindow",
                            [&] { gui::button("x", nullptr, {.width = 50, .height = 30}); });
    });
    player.frame();
    EXPECT_EQ(drawn, (eng::Rect{0, 25, 100, 80}));  // GUI units, before scaling
    const auto& b = find("button");
    EXPECT_FLOAT_EQ(b.rect.width, 50);
    // Pixels: the window's background covers (0,50)-(200,210) and not beyond.
    auto inside = renderer.pixel(190, 200), outside = renderer.pixel(210, 200);
    EXPECT_GT(inside.b, 0.05f);
    EXPECT_EQ(outside, (eng::Color{0, 0, 0, 1}));
}

TEST_F(GuiTest, ButtonsTakeTheTapAndTheGameNeverSeesIt) {
    int clicks = 0, repeats = 0;
    eng::Rect win{20, 20, 200, 150};
    auto pass = g.addPass([&] {
        win = gui::window(1, win, "W", [&] {
            if (gui::button("Go", nullptr, {.width = 80, .height = 40})) ++clicks;
            if (gui::repeatButton("Hold", nullptr, {.width = 80, .height = 40})) ++repeats;
        });
    });
    player.frame();
    input.script().tap(centre(win, find("button", "Go")));
    for (int i = 0; i < 4; ++i) {
        player.frame();
        EXPECT_EQ(input.touchCount(), 0) << "frame " << i;
        EXPECT_FALSE(input.getMouseButtonDown(0));
    }
    EXPECT_EQ(clicks, 1);

    // Held for five frames: true every frame it is down.
    input.script().tap(centre(win, find("repeatButton", "Hold")), 5);
    for (int i = 0; i < 8; ++i) player.frame();
    EXPECT_GE(repeats, 5);
    EXPECT_LE(repeats, 6);

    // A tap outside every window goes to the game.
    input.script().press({350, 20});
    player.frame();
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_FALSE(gui::wantsPointer());
}

TEST_F(GuiTest, WantsPointerWhileOverAWindowOrHoldingAPress) {
    eng::Rect win{0, 0, 100, 100};
    auto pass = g.addPass([&] { win = gui::window(1, win, "W", [] { gui::label("x"); }); });
    player.frame();
    input.script().move({50, kH - 50});
    player.frame();
    EXPECT_TRUE(gui::wantsPointer());
    input.script().move({300, 50});
    player.frame();
    EXPECT_FALSE(gui::wantsPointer());
}

TEST_F(GuiTest, TextFieldsTakeTypingAndKeepMaxLength) {
    std::string text = "100";
    eng::Rect win{0, 0, 300, 120};
    auto pass = g.addPass([&] {
        win = gui::window(1, win, "W",
                          [&] { text = gui::textField(text, nullptr, {.width = 200}, 5); });
    });
    player.frame();
    input.script().tap(centre(win, find("textField")));
    for (int i = 0; i < 3; ++i) player.frame();
    EXPECT_TRUE(gui::wantsKeyboard());
    input.script().key(eng::key::End).text("2345").wait(1).key(eng::key::Backspace);
    for (int i = 0; i < 6; ++i) player.frame();
    EXPECT_EQ(text, "1002");  // "1002345" cut at five, then one character removed
    EXPECT_TRUE(input.inputString().empty());
}

TEST_F(GuiTest, AWindowDraggedByItsTitleReportsItsNewRect) {
    eng::Rect win{10, 10, 150, 100}, placed = win;
    auto pass = g.addPass([&] { win = gui::window(1, win, "Drag me", [] { gui::label("x"); }); });
    player.frame();
    input.script().drag({{40, kH - 18.f}, {80, kH - 18.f}, {120, kH - 48.f}});
    for (int i = 0; i < 6; ++i) player.frame();
    EXPECT_NEAR(win.x, placed.x + 80, 1);
    EXPECT_NEAR(win.y, placed.y + 30, 1);
    // A rect the caller changes moves the window there.
    win = {5, 5, 150, 100};
    player.frame();
    EXPECT_EQ(win, (eng::Rect{5, 5, 150, 100}));
}

TEST_F(GuiTest, FlexibleSpacePushesTheCloseButtonToTheRightEdge) {
    eng::Rect win{0, 0, 300, 150};
    auto pass = g.addPass([&] {
        win = gui::window(1, win, "W", [] {
            gui::beginHorizontal();
            gui::flexibleSpace();
            gui::button("关闭", nullptr, {.width = 50, .height = 30});
            gui::endHorizontal();
        });
    });
    player.frame();
    player.frame();  // the space knows what follows it from the frame before
    const auto& b = find("button");
    EXPECT_NEAR(b.rect.xMax(), 300 - 8, 2);  // the window's right padding
}

TEST_F(GuiTest, ColourTagsAndTexturesReachThePixels) {
    auto red = std::make_shared<eng::Texture>();
    red->width = red->height = 8;
    red->pixels.assign(8 * 8 * 4, 0);
    for (std::size_t i = 0; i < red->pixels.size(); i += 4)
        red->pixels[i] = red->pixels[i + 3] = 255;
    auto pass = g.addPass([&] {
        gui::beginArea({0, 0, kW, kH});
        gui::label("<size=40><color=#00FF00FF>■■■■</color></size>");
        gui::texture(red, {.width = 40, .height = 40});
        gui::endArea();
    });
    player.frame();
    auto px = renderer.readPixels();
    int green = 0, reds = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        if (px[i + 1] > 200 && px[i] < 50) ++green;
        if (px[i] > 200 && px[i + 1] < 50) ++reds;
    }
    EXPECT_GT(green, 200);
    EXPECT_GE(reds, 40 * 40 - 80);
    EXPECT_EQ(kinds(), (std::vector<std::string>{"label", "texture", "area"}));
    EXPECT_EQ(find("area").rect, (eng::Rect{0, 0, kW, kH}));
}

TEST_F(GuiTest, ScrollViewsScrollWithTheWheelAndReturnTheirPosition) {
    eng::Vec2 scroll{};
    eng::Rect win{0, 0, 300, 280};
    auto pass = g.addPass([&] {
        win = gui::window(1, win, "W", [&] {
            scroll = gui::beginScrollView(scroll, {.height = 100});
            for (int i = 0; i < 30; ++i) gui::label("row " + std::to_string(i));
            gui::endScrollView();
        });
    });
    player.frame();
    player.frame();  // a new scroll view knows its content height from its second frame
    input.script().move({100, kH - 80.f}).wheel(-3);
    for (int i = 0; i < 3; ++i) player.frame();
    EXPECT_GT(scroll.y, 10);
    scroll = {0, 0};  // handing back another position scrolls there
    player.frame();
    player.frame();
    EXPECT_FLOAT_EQ(scroll.y, 0);
}

}  // namespace

TEST_F(GuiTest, ACharacterTheAtlasLackedIsDrawnInTheFrameItFirstShows) {
    // "\uE000" is in no font (the replacement mark); "频" is outside the common Chinese set.
    std::string text = "<size=60>\uE000</size>";
    auto pass = g.addPass([&] {
        gui::beginArea({0, 0, kW, kH});
        gui::label(text);
        gui::endArea();
    });
    player.frame();
    player.frame();
    const auto fallback = renderer.readPixels();
    text = "<size=60>频</size>";
    player.frame();
    const auto drawn = renderer.readPixels();
    EXPECT_NE(drawn, fallback);
    const int builds = g.atlasBuilds();
    player.frame();
    EXPECT_EQ(renderer.readPixels(), drawn);
    EXPECT_EQ(g.atlasBuilds(), builds);  // made once, then the same
}

// The atlas is made at the first frame with the font the GUI has by then, holding Latin only
// until a GUI text shows Chinese; the first Chinese character brings the whole common set, so a
// second one costs no new atlas.
TEST(GuiAtlas, MadeOnceAtTheFirstFrameAndChineseOnlyWhenATextShowsIt) {
    eng::Player player{{.headless = true, .persistentDir = tempDir(), .logToFile = false}};
    eng::Renderer& renderer =
        eng::startRenderer(player, {.headless = true, .width = kW, .height = kH});
    gui::Gui& g = gui::startGui(player);
    EXPECT_EQ(g.atlasBuilds(), 0);
    EXPECT_EQ(g.glyphAtlasBytes(), 0);
    auto font = std::make_shared<eng::Font>();
    {
        std::ifstream in("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", std::ios::binary);
        if (!in) GTEST_SKIP() << "no CJK font file on this machine";
        font->bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    g.setFont(font, 24);  // handed over before the first frame: no atlas of the font file
    std::string text = "Debug 1.0";
    auto pass = g.addPass([&] {
        gui::beginArea({0, 0, kW, kH});
        gui::label(text);
        gui::endArea();
    });
    for (int i = 0; i < 3; ++i) player.frame();
    EXPECT_EQ(g.atlasBuilds(), 1);
    const std::int64_t latin = g.glyphAtlasBytes();
    EXPECT_GT(latin, 0);

    text = "调试 Debug";
    player.frame();
    const auto shown = renderer.readPixels();
    EXPECT_EQ(g.atlasBuilds(), 2);
    // Thousands of glyphs against a few hundred.
    EXPECT_GT(g.glyphAtlasBytes(), 4 * latin) << latin << " -> " << g.glyphAtlasBytes();
    player.frame();
    EXPECT_EQ(renderer.readPixels(), shown);  // drawn whole in the frame it first showed

    text = "游戏日志 Debug";  // other common characters: already laid out
    for (int i = 0; i < 3; ++i) player.frame();
    EXPECT_EQ(g.atlasBuilds(), 2);
}

// Passes that draw no text (an overlay with nothing to show) make no font atlas at all; the
// first text makes it and is drawn whole in the frame it first shows.
TEST(GuiAtlas, NoneIsMadeUntilAPassDrawsText) {
    eng::Player player{{.headless = true, .persistentDir = tempDir(), .logToFile = false}};
    eng::Renderer& renderer =
        eng::startRenderer(player, {.headless = true, .width = kW, .height = kH});
    gui::Gui& g = gui::startGui(player);
    std::string text;
    auto pass = g.addPass([&] {
        if (text.empty()) return;
        gui::beginArea({0, 0, kW, kH});
        gui::label(text);
        gui::endArea();
    });
    for (int i = 0; i < 3; ++i) player.frame();
    EXPECT_EQ(g.atlasBuilds(), 0);
    EXPECT_EQ(g.glyphAtlasBytes(), 0);
    const auto empty = renderer.readPixels();
    text = "Debug 调试";
    player.frame();
    const auto shown = renderer.readPixels();
    EXPECT_NE(shown, empty);
    EXPECT_EQ(g.atlasBuilds(), 1);
    EXPECT_GT(g.glyphAtlasBytes(), 0);
    player.frame();
    EXPECT_EQ(renderer.readPixels(), shown);  // drawn whole in the frame it first showed
    EXPECT_EQ(g.atlasBuilds(), 1);
}

// Scaled windows draw their text from a second, larger font: made once, when large text first
// shows, holding only what is drawn large, and counted with the atlas. A character no font has
// is asked for once, not at every frame.
TEST(GuiLargeText, TheLargeFontIsMadeOnceWhenScaledTextFirstShows) {
    struct Case {
        float largeFontSize;
        bool grows;
    };
    for (const Case c : {Case{64, true}, Case{0, false}}) {
        SCOPED_TRACE(c.largeFontSize);
        eng::Player player{{.headless = true, .persistentDir = tempDir(), .logToFile = false}};
        eng::startRenderer(player, {.headless = true, .width = kW, .height = kH});
        gui::Gui& g = gui::startGui(player, {.largeFontSize = c.largeFontSize});
        bool scaled = false;
        auto pass = g.addPass([&] {
            gui::ScaleScope scale(scaled ? 3.f : 1.f);
            gui::beginArea({0, 0, kW / 3.f, kH / 3.f});
            gui::label("点击 GM 10");
            gui::label("\uE000");  // in no font
            gui::endArea();
        });
        for (int i = 0; i < 3; ++i) player.frame();
        const int builds = g.atlasBuilds();
        const std::int64_t bytes = g.glyphAtlasBytes();
        EXPECT_LE(builds, 2);  // the first atlas and the one asked for the private character
        scaled = true;
        for (int i = 0; i < 5; ++i) player.frame();
        EXPECT_EQ(g.atlasBuilds(), builds + (c.grows ? 1 : 0));
        EXPECT_EQ(g.glyphAtlasBytes() > bytes, c.grows) << bytes << " -> " << g.glyphAtlasBytes();
        const std::string key = "atlasBytes" + std::to_string(static_cast<int>(c.largeFontSize));
        ::testing::Test::RecordProperty(key + "Before", std::to_string(bytes));
        ::testing::Test::RecordProperty(key + "After", std::to_string(g.glyphAtlasBytes()));
    }
}
