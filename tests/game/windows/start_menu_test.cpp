// The start menu on the phone shapes the game ships for, from 3:4 tablets to 20:9 phones: every
// element of the menu lies inside the UI root (below a notch) and no two of them overlap, and
// the list's rows sit inside the list. Each shape leaves a screenshot in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/ui/list/dynamic_list_item.h"
#include "game/play/level/level_control.h"
#include "tests/game/start/game_fixture.h"

namespace game::test {
namespace {

struct Box {
    const char* name;
    float left, bottom, right, top;
};

Box ScreenBox(const char* name, eng::Object* o) {
    Box b{name, 0, 0, 0, 0};
    auto* rt = o ? o->get<eng::RectTransform>() : nullptr;
    if (!rt) return b;
    eng::Vec2 c[4];
    rt->screenCorners(c);
    b.left = std::min(c[0].x, c[2].x);
    b.right = std::max(c[0].x, c[2].x);
    b.bottom = std::min(c[0].y, c[2].y);
    b.top = std::max(c[0].y, c[2].y);
    return b;
}

std::string Describe(const Box& b) {
    return std::string(b.name) + " [" + std::to_string(int(b.left)) + "," +
           std::to_string(int(b.bottom)) + " - " + std::to_string(int(b.right)) + "," +
           std::to_string(int(b.top)) + "]";
}

// Edges that merely touch are not an overlap; a pixel of slack absorbs rounding.
bool Overlap(const Box& a, const Box& b) {
    constexpr float slack = 1.0f;
    return a.left < b.right - slack && b.left < a.right - slack && a.bottom < b.top - slack &&
           b.bottom < a.top - slack;
}

bool Inside(const Box& inner, const Box& outer) {
    constexpr float slack = 1.0f;
    return inner.left >= outer.left - slack && inner.right <= outer.right + slack &&
           inner.bottom >= outer.bottom - slack && inner.top <= outer.top + slack;
}

std::string MenuShot(const std::string& name) {
    auto dir = std::filesystem::path(GF_BUILD_DIR) / "screenshots" / "menu";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

TEST(StartMenuFit, EveryElementOnScreenAndApartOnEachShape) {
    struct Shape {
        const char* name;
        int width, height;
    } shapes[] = {
        {"16x9", 540, 960},    {"18x9", 540, 1080},         {"18.5x9", 540, 1110},
        {"19.5x9", 540, 1170}, {"19.5x9_full", 1080, 2340}, {"20x9", 720, 1600},
        {"3x4", 720, 960},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        TempDir dir(std::string("menu-fit-") + s.name);
        GameRun run(dir.path, true, 7, s.width, s.height);
        ASSERT_GT(run.RunToStartMenu(), 0);
        run.Frames(3);
        auto menu = run.StartMenu();
        ASSERT_TRUE(menu && menu->gameObject);
        eng::Object& window = *menu->gameObject;
        std::vector<Box> items = {
            ScreenBox("title", menu->ncxt),
            ScreenBox("report line", window.find("TopBar/Marquee")),
            ScreenBox("my area", menu->PosistionBtn ? &menu->PosistionBtn->object() : nullptr),
            ScreenBox("list", menu->listScroll ? &menu->listScroll->object() : nullptr),
            ScreenBox("settings", menu->setBtn ? &menu->setBtn->object() : nullptr),
            ScreenBox("start", menu->StartGameBtn ? &menu->StartGameBtn->object() : nullptr),
            ScreenBox("collection",
                      menu->IllustratedBtn ? &menu->IllustratedBtn->object() : nullptr),
        };
        Box root = ScreenBox("root", &LevelControl::I().UIRoot()->object());
        Box screen{"screen", 0, 0, float(s.width), float(s.height)};
        EXPECT_TRUE(Inside(root, screen)) << Describe(root);
        for (const Box& b : items) {
            EXPECT_GT(b.right - b.left, 1) << b.name << " has no size";
            EXPECT_GT(b.top - b.bottom, 1) << b.name << " has no size";
            EXPECT_TRUE(Inside(b, root)) << Describe(b) << " outside " << Describe(root);
        }
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j)
                EXPECT_FALSE(Overlap(items[i], items[j]))
                    << Describe(items[i]) << " overlaps " << Describe(items[j]);
        // The list uses the height it is given: no blank band of more than a button's height
        // between the list and the buttons under it.
        const Box& list = items[3];
        const Box& start = items[5];
        float unit = float(s.width) / 1080.0f;
        EXPECT_LT(list.bottom - start.top, 200 * unit) << Describe(list) << Describe(start);
        EXPECT_LT(start.bottom - root.bottom, 200 * unit) << Describe(start) << Describe(root);
        // Rows lie inside the list's width and fill it down to its bottom edge: the list
        // holds far more areas than one screen shows.
        std::vector<gf::DynamicBaseItem*> rows;
        menu->listProvider.GetVisibleItems(rows);
        ASSERT_FALSE(rows.empty());
        float lowest = list.top;
        for (gf::DynamicBaseItem* row : rows) {
            Box r = ScreenBox("row", row->gameObject.get());
            EXPECT_GE(r.left, list.left - 1) << Describe(r) << " in " << Describe(list);
            EXPECT_LE(r.right, list.right + 1) << Describe(r) << " in " << Describe(list);
            lowest = std::min(lowest, r.bottom);
        }
        EXPECT_LE(lowest, list.bottom + 1) << "rows end above the list's bottom " << Describe(list);
        std::string error;
        EXPECT_TRUE(
            run.renderer->saveScreenshot(MenuShot(std::string("start_") + s.name + ".png"), &error))
            << error;
        EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
    }
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The frame that first shows the menu already shows the language's captions and title, not
// the template's own text.
TEST(StartMenuFirstFrame, CaptionsAreInTheLanguageFromTheFirstFrame) {
    TempDir dir("menu-first-frame");
    GameRun run(dir.path);
    std::shared_ptr<MainMenu::orignalStartUI> menu;
    ASSERT_GT(run.RunUntil([&] {
        menu = run.StartMenu();
        return menu && menu->isInstance;
    }),
              0);
    auto text = [](eng::Object* o) {
        auto* t = o ? o->get<eng::Text>() : nullptr;
        return t ? t->text() : std::string("(no text)");
    };
    auto label = [&](eng::Button* b) { return text(b ? b->object().findChild("Label") : nullptr); };
    // The test phone speaks English.
    EXPECT_EQ(label(menu->StartGameBtn), "Open shop");
    EXPECT_EQ(label(menu->setBtn), "Settings");
    EXPECT_EQ(label(menu->IllustratedBtn), "Collection");
    std::string title = text(menu->ncxt);
    run.Frames(2);
    EXPECT_EQ(title, text(menu->ncxt)) << "the title changed after the first frame";
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
}  // namespace game::test
