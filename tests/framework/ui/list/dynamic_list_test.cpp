#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "list_fixture.h"

namespace gf::test {
namespace {

// The log lines written while it lives.
struct LogLines {
    std::vector<std::string> lines;
    std::uint64_t id =
        eng::log::listen([this](const eng::LogEntry& e) { lines.push_back(e.message); });
    ~LogLines() { eng::log::unlisten(id); }
    int Count(const std::string& text) const {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
};

using Dir = DynamicList::Direction;
using Align = DynamicList::ColumnAlignment;

TEST(DynamicList, LayoutTable) {
    struct Case {
        const char* what;
        ListSetup setup;
        int count;
        int perLine, renderCount;
        float firstX, firstY;
    } cases[] = {
        // 3 x 200 + 2 x 20 = 640 fits 700; 4 would need 860. 3 x (ceil(1000 / 200) + 2) = 21.
        {"fit and slots", {}, 30, 3, 21, 0, -180},
        {"right",
         {{400, 1000}, {100, 50}, {10, 10}, Dir::Vertical, Align::Right},
         9,
         3,
         3 * 19,
         60,
         -50},
        {"middle",
         {{400, 1000}, {100, 50}, {10, 10}, Dir::Vertical, Align::Middle},
         9,
         3,
         3 * 19,
         40,
         -50},
        {"space list",
         {{700, 1000}, {200, 180}, {20, 20}, Dir::Vertical, Align::Left, false, {10, 20}},
         6,
         3,
         21,
         0,
         -190},
        {"inverse",
         {{700, 1000}, {200, 180}, {20, 20}, Dir::Vertical, Align::Left, true},
         6,
         3,
         21,
         0,
         0},
        // Horizontal: one column of 5 (5 x 180 + 4 x 20 = 980 <= 1000), x starts at w.
        {"horizontal", {{700, 1000}, {200, 180}, {20, 20}, Dir::Horizontal}, 12, 5, 5 * 6, 200, 0},
    };
    for (auto& c : cases) {
        ListFixture f(c.setup);
        f.init(c.count);
        EXPECT_EQ(f.list->perLineCount(), c.perLine) << c.what;
        EXPECT_EQ(f.list->renderCount(), c.renderCount) << c.what;
        ASSERT_EQ(static_cast<int>(f.list->layoutRects().size()), c.count) << c.what;
        EXPECT_FLOAT_EQ(f.list->layoutRects()[0].x(), c.firstX) << c.what;
        EXPECT_FLOAT_EQ(f.list->layoutRects()[0].y(), c.firstY) << c.what;
    }
    // SpaceList {10, 20}: row 1 sits 30 lower; two rows are 2 x 200 + 30 tall.
    ListFixture f({{700, 1000}, {200, 180}, {20, 20}, Dir::Vertical, Align::Left, false, {10, 20}});
    f.init(6);
    EXPECT_FLOAT_EQ(f.list->layoutRects()[3].y(), -200 - 180 - 30);
    EXPECT_FLOAT_EQ(f.content->rect().height, 430);
    EXPECT_EQ(f.list->layoutRects()[4].ToString(), "index:4,x:220,y:-410,w:200,h:180");
}

TEST(DynamicList, EmptyAndNothingVisibleGiveMinusOne) {
    ListFixture f;
    f.init(0);
    EXPECT_EQ(f.list->ShowMinIdx, -1);
    EXPECT_EQ(f.list->ShowMaxIdx, -1);
    f.fill(30);
    f.rows.UpdateList();
    f.player.runFrames(1);
    EXPECT_EQ(f.list->ShowMinIdx, 0);
    EXPECT_EQ(f.list->ShowMaxIdx, 14);  // five rows of three in 1000
    // Scrolled far past the end: nothing meets the viewport.
    f.content->setAnchoredPosition({0, 50000});
    f.list->setDirty();
    f.list->RefreshIfDirty();
    EXPECT_EQ(f.list->ShowMinIdx, -1);
    EXPECT_EQ(f.list->ShowMaxIdx, -1);
}

TEST(DynamicList, ScrollingRendersOnlyNewRowsAndWaitsForDirty) {
    ListFixture f;
    f.init(300);
    EXPECT_EQ(f.calls.total, 15);
    EXPECT_EQ(f.shownRows().front(), 0);
    // A position set by code (no velocity) does not refresh by itself.
    f.content->setAnchoredPosition({0, 100});
    f.player.runFrames(2);
    EXPECT_EQ(f.calls.total, 15);
    EXPECT_EQ(f.list->ShowMinIdx, 0);
    // A scroll with velocity: one row of three leaves, one arrives; nothing else renders.
    f.scroll->setVelocity({0, 1});
    f.content->setAnchoredPosition({0, 200});
    f.scroll->onValueChanged.invoke({});
    f.scroll->stopMovement();
    f.list->RefreshIfDirty();
    EXPECT_EQ(f.list->ShowMinIdx, 3);
    EXPECT_EQ(f.list->ShowMaxIdx, 17);
    EXPECT_EQ(f.calls.total, 18);
    for (int i = 15; i < 18; ++i) EXPECT_EQ(f.calls.renders[i], 1);
    for (int i = 3; i < 15; ++i) EXPECT_EQ(f.calls.renders[i], 1) << "kept rows render once";
    // Item objects never outnumber the slots.
    EXPECT_EQ(static_cast<int>(f.list->object().children().size()) - 1, f.list->renderCount());
}

TEST(DynamicList, VisibleSetMatchesABruteForceScan) {
    std::mt19937 rng(7);
    ListSetup setups[] = {
        {},
        {{700, 1000}, {200, 180}, {20, 20}, Dir::Vertical, Align::Middle, false, {10, 0, 35}},
        {{700, 1000}, {200, 180}, {20, 20}, Dir::Vertical, Align::Left, true, {5, 5}},
        {{700, 1000}, {200, 180}, {20, 20}, Dir::Horizontal, Align::Left, false, {40}},
    };
    for (auto& s : setups) {
        ListFixture f(s);
        f.init(500);
        bool hor = s.direction == Dir::Horizontal;
        float length = hor ? f.content->rect().width : f.content->rect().height;
        std::uniform_real_distribution<float> pos(-300, length + 300);
        for (int k = 0; k < 60; ++k) {
            float p = pos(rng);
            eng::Vec2 at = hor ? eng::Vec2{-p, 0} : eng::Vec2{0, s.inverse ? -p : p};
            f.content->setAnchoredPosition(at);
            f.list->setDirty();
            f.list->RefreshIfDirty();
            eng::Rect view = hor ? eng::Rect{s.item.x - at.x, 0, s.viewport.x, s.viewport.y}
                                 : eng::Rect{0, -s.viewport.y - at.y, s.viewport.x, s.viewport.y};
            std::vector<int> expected;
            for (auto& r : f.list->layoutRects())
                if (r.Overlaps(view)) expected.push_back(r.Index);
            EXPECT_EQ(f.shownRows(), expected) << "at " << p;
            EXPECT_EQ(f.list->ShowMinIdx, expected.empty() ? -1 : expected.front());
            EXPECT_EQ(f.list->ShowMaxIdx, expected.empty() ? -1 : expected.back());
        }
    }
}

TEST(DynamicList, CentringTable) {
    struct Case {
        const char* what;
        ListSetup setup;
        int index;
        eng::Vec2 expected;
    } cases[] = {
        // (0 + 0.5) x 200 - 500 = -400, clamped to 0.
        {"first row", {}, 0, {0, 0}},
        {"row 10", {}, 30, {0, 10.5f * 200 - 500}},
        {"last row clamps", {}, 299, {0, 100 * 200 - 1000}},
        {"out of range clamps", {}, 5000, {0, 100 * 200 - 1000}},
        {"horizontal",
         {{700, 1000}, {200, 180}, {20, 20}, Dir::Horizontal},
         50,
         {-(10.5f * 220 - 350), 0}},
        {"inverse",
         {{700, 1000}, {200, 180}, {20, 20}, Dir::Vertical, Align::Left, true},
         30,
         {0, -(10.5f * 200 + 500)}},
    };
    for (auto& c : cases) {
        ListFixture f(c.setup);
        f.init(300);
        f.list->CenteredWithIndex(c.index, 0);
        eng::Vec2 p = f.content->anchoredPosition();
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.what;
        EXPECT_TRUE(f.list->dirty()) << c.what;
    }
    // Animated: linear over the duration, dirty at every step.
    ListFixture f;
    f.init(300);
    f.list->CenteredWithIndex(30, 0.5f);
    f.player.runFrames(15);  // 0.25 s of 1/60 frames
    EXPECT_NEAR(f.content->anchoredPosition().y, 0.5f * 1600, 60);
    f.player.runFrames(30);
    EXPECT_FLOAT_EQ(f.content->anchoredPosition().y, 1600);
    EXPECT_EQ(f.list->ShowMinIdx, 24);
}

TEST(DynamicList, TwoIndexCentring) {
    // Vertical: the midpoint of the two rows' centrings; inside the first page: the top;
    // both in the last page: the bottom. Horizontal and inverse lists move the other way.
    struct Case {
        const char* what;
        ListSetup setup;
        int a, b;
        eng::Vec2 expected;
    } cases[] = {
        {"between", {}, 30, 60, {0, (10.5f * 200 - 500 + 20.5f * 200 - 500) / 2}},
        {"first page", {}, 1, 12, {0, 0}},
        {"last page", {}, 298, 299, {0, 100 * 200 - 1000}},
        {"horizontal",
         {{700, 1000}, {200, 180}, {20, 20}, Dir::Horizontal},
         50,
         100,
         {-(10.5f * 220 - 350 + 20.5f * 220 - 350) / 2, 0}},
        {"inverse",
         {{700, 1000}, {200, 180}, {20, 20}, Dir::Vertical, Align::Left, true},
         30,
         60,
         {0, -1000 - (10.5f * 200 - 500 + 20.5f * 200 - 500) / 2}},
    };
    for (auto& c : cases) {
        ListFixture f(c.setup);
        f.init(300);
        f.list->CenteredWithTwoIndex(c.a, c.b, 0);
        eng::Vec2 p = f.content->anchoredPosition();
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.what;
    }
    // An index out of range is warned about and clamped, as for one row; nothing is thrown
    // into the caller (a button's callback).
    LogLines log;
    ListFixture f, clamped;
    f.init(300);
    clamped.init(300);
    EXPECT_NO_THROW(f.list->CenteredWithTwoIndex(-3, 400, 0));
    EXPECT_EQ(log.Count("Locate Index Error -3"), 1);
    EXPECT_EQ(log.Count("Locate Index Error 400"), 0) << "the first offending index only";
    clamped.list->CenteredWithTwoIndex(0, 299, 0);
    EXPECT_EQ(f.content->anchoredPosition(), clamped.content->anchoredPosition());
    ListFixture empty;
    empty.init(0);
    EXPECT_NO_THROW(empty.list->CenteredWithTwoIndex(0, 1, 0));
    EXPECT_EQ(empty.content->anchoredPosition(), (eng::Vec2{0, 0}));
}

// Two choices of ours the layout and the slots rest on.
TEST(DynamicList, NarrowingAndFreeSlots) {
    // A short list narrows the rows for its own layout only: a later, longer list has its
    // full rows of three again (row 1 starts at x 0 with index 3).
    ListFixture f;
    f.init(2);
    EXPECT_FLOAT_EQ(f.list->layoutRects()[1].x(), 220);
    f.fill(9);
    f.rows.UpdateList();
    f.player.runFrames(1);
    EXPECT_EQ(f.list->perLineCount(), 3);
    EXPECT_FLOAT_EQ(f.list->layoutRects()[3].x(), 0);
    EXPECT_FLOAT_EQ(f.list->layoutRects()[3].y(), -200 - 180);
    EXPECT_EQ(f.shownRows(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // The slots start free: a first update that keeps assignments still renders every
    // visible row, once.
    ListFixture g;
    g.fill(30);
    g.list->InitRendererList<Row, RowView>(g.rows);
    g.rows.UpdateListIncrement();
    g.player.runFrames(1);
    EXPECT_EQ(g.calls.total, 15);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(g.calls.renders[i], 1) << i;
}

TEST(DynamicList, SelectionAndNormalMode) {
    ListFixture f;
    f.init(300);
    // Out of view: only the data is marked; scrolling it in renders, then selects.
    f.rows.SetSelect(100, false, 0);
    EXPECT_TRUE(f.rows.GetData(100).Selected());
    EXPECT_EQ(f.calls.selects[100], 0);
    f.list->CenteredWithIndex(100, 0);
    f.list->RefreshIfDirty();
    EXPECT_EQ(f.calls.renders[100], 1);
    EXPECT_EQ(f.calls.selects[100], 1);
    // Selecting it again changes nothing; another row takes the selection over.
    f.rows.SetSelect(100, false, 0);
    EXPECT_EQ(f.calls.selects[100], 1);
    f.rows.SetSelect(101, true, 0);
    EXPECT_FALSE(f.rows.GetData(100).Selected());
    EXPECT_EQ(f.calls.deselects[100], 1);
    EXPECT_EQ(f.calls.selects[101], 1);
    f.rows.KillSelect();
    EXPECT_FALSE(f.rows.GetData(101).Selected());
    f.rows.KillSelect();
    // Normal-list mode: a slot per row, every row rendered; the plain UpdateList is refused.
    ListFixture n;
    n.list->IsNormalList = true;
    n.init(40);
    EXPECT_EQ(n.list->renderCount(), 40);
    EXPECT_EQ(n.calls.total, 40);
    n.list->UpdateList();
    EXPECT_EQ(n.list->renderCount(), 40);
}

TEST(DynamicList, MissingTemplateIsLoggedAndTheFrameGoesOn) {
    LogLines log;
    ListFixture f;
    f.list->prefabItem = nullptr;
    f.fill(10);
    f.list->InitRendererList<Row, RowView>(f.rows);
    f.rows.UpdateList();
    f.player.runFrames(2);
    EXPECT_EQ(f.player.time().frameCount, 2);
    EXPECT_EQ(log.Count("DynamicList组件prefabItem为空"), 1);
    EXPECT_EQ(log.Count("Viewport/Content"), 1) << "the line names the list's object";
    EXPECT_EQ(f.calls.total, 0);
}

}  // namespace
}  // namespace gf::test

namespace gf::test {
namespace {

TEST(DynamicList, ScrollFlagsAndRecycling) {
    struct Case {
        int count;
        bool keepScroll, vertical;
    } cases[] = {{3, false, false}, {3, true, true}, {300, false, true}};
    for (auto& c : cases) {
        ListFixture f;
        f.list->keepScroll = c.keepScroll;
        f.init(c.count);
        EXPECT_EQ(f.scroll->vertical, c.vertical) << c.count << c.keepScroll;
        EXPECT_FALSE(f.scroll->horizontal);
    }
    // Destroying the list returns every item object to the pool.
    ListFixture f;
    f.init(300);
    eng::Object* prefab = f.list->prefabItem.get();
    int live = f.list->renderCount();
    eng::destroy(f.list);
    f.player.runFrames(1);
    EXPECT_EQ(GameObjectPoolControl::I().FreeCount(prefab), live);
}

}  // namespace
}  // namespace gf::test
