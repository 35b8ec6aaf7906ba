#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/ui/layout/layouts.h"

namespace gf {
namespace {

struct Host {
    eng::Player player{{.headless = true, .logToFile = false}};
    std::vector<std::string> errors;
    std::uint64_t listener = eng::log::listen([this](const eng::LogEntry& e) {
        if (e.level == eng::LogLevel::Error) errors.push_back(e.message);
    });
    ~Host() { eng::log::unlisten(listener); }
    // The one error line written since the last call, or what went wrong.
    std::string OnlyError() {
        std::string e = errors.size() == 1 ? errors[0] : std::to_string(errors.size()) + " errors";
        errors.clear();
        return e;
    }
    eng::Ref<eng::Object> root = eng::Object::create("Root");
    eng::RectTransform& rt = root->add<eng::RectTransform>();
    std::vector<eng::RectTransform*> kids;
    void children(int n, eng::Vec2 size) {
        for (int i = 0; i < n; ++i) {
            auto c = eng::Object::create("Item" + std::to_string(i), root.get());
            auto& r = c->add<eng::RectTransform>();
            r.setSizeDelta(size);
            kids.push_back(&r);
        }
    }
};

TEST(Layouts, GridTable) {
    Host h;
    auto& g = h.root->add<GridLayout_M>();
    g.itemRowNum = 3, g.perItemW = 100, g.perItemH = 50, g.itemGapW = 10, g.itemGapH = 10;
    h.children(5, {100, 50});
    EXPECT_EQ(g.GetItemPosition(4), (eng::Vec2{50, -60}));
    EXPECT_EQ(g.GetItemPosition(3), (eng::Vec2{270, 0}));
    g.RefreshChildsLayout();
    EXPECT_FLOAT_EQ(h.rt.rect().width, 320);
    EXPECT_FLOAT_EQ(h.rt.rect().height, 110);
    EXPECT_EQ(h.kids[4]->anchoredPosition(), (eng::Vec2{160, -60}));
    EXPECT_EQ(h.kids[0]->pivot(), (eng::Vec2{0.5f, 1}));
    // Inactive children count towards rows but are neither placed nor indexed.
    h.kids[1]->object().setActive(false);
    h.children(2, {100, 50});  // seven children, three rows
    g.RefreshChildsLayout();
    EXPECT_EQ(h.kids[2]->anchoredPosition(), (eng::Vec2{160, 0}));  // takes index 1
    EXPECT_FLOAT_EQ(h.rt.rect().height, 170);
    EXPECT_EQ(g.GetLayoutChildCount(), 6);
    // Excluded children are refused with an error line and stay put.
    g.noLayoutChilds = {eng::Ref<eng::RectTransform>(h.kids[0])};
    h.kids[0]->setAnchoredPosition({7, 7});
    h.errors.clear();
    g.RefreshOneChildLayout(*h.kids[0]);
    EXPECT_EQ(h.kids[0]->anchoredPosition(), (eng::Vec2{7, 7}));
    EXPECT_THAT(h.OnlyError(),
                ::testing::HasSubstr("Error[GridLayout_M]:Root不能够刷新不受布局控制的节点"));
    g.BuildColumnCenters(3, 110, 320);
    EXPECT_EQ(g.columnCenters, (std::vector<float>{50, 160, 270}));
}

TEST(Layouts, VerticalStacksFromTheTop) {
    Host h;
    auto& v = h.root->add<VerticalLayout_M>();
    v.topHaveGap = true, v.topGap = 15, v.itemGapH = 5;
    h.children(3, {80, 40});
    v.noLayoutChilds = {eng::Ref<eng::RectTransform>(h.kids[0])};
    v.RefreshChildsLayout();
    EXPECT_EQ(h.kids[1]->anchoredPosition(), (eng::Vec2{0, -15}));
    EXPECT_EQ(h.kids[2]->anchoredPosition(), (eng::Vec2{0, -60}));
    EXPECT_FLOAT_EQ(h.rt.rect().height, 100);
    // An excluded child is refused with an error line and stays put.
    h.kids[0]->setAnchoredPosition({7, 7});
    h.errors.clear();
    v.RefreshOneChildLayout(*h.kids[0]);
    EXPECT_EQ(h.kids[0]->anchoredPosition(), (eng::Vec2{7, 7}));
    EXPECT_THAT(h.OnlyError(),
                ::testing::HasSubstr("Error[VerticalLayout_M]:Root不能够刷新不受布局控制的节点"));
}

TEST(Layouts, MidLayoutTable) {
    {
        Host h;
        h.rt.setSizeDelta({100, 300});
        auto& m = h.root->add<MidLayoutMono>();
        m.layDir = MidLayoutMono::LayDir::Ver, m.perItemH = 60;
        h.children(3, {50, 60});
        m.ResetLayOut();
        EXPECT_FLOAT_EQ(m.verGap, 60);
        EXPECT_EQ(h.kids[1]->anchoredPosition(), (eng::Vec2{0, -120}));
        EXPECT_EQ(h.kids[2]->anchoredPosition(), (eng::Vec2{0, -240}));
    }
    {
        Host h;
        h.rt.setSizeDelta({100, 300});
        auto& m = h.root->add<MidLayoutMono>();
        m.layDir = MidLayoutMono::LayDir::Ver, m.perItemH = 60, m.verGap = 7, m.topGap = 9;
        h.children(1, {50, 60});
        m.ResetLayOut();
        EXPECT_FLOAT_EQ(m.verGap, 7);
        EXPECT_EQ(h.kids[0]->anchoredPosition(), (eng::Vec2{0, -9}));
    }
    {
        Host h;
        auto& m = h.root->add<MidLayoutMono>();
        m.IsContentFix = false, m.perItemW = 80, m.horGap = 10, m.leftGap = m.rightGap = 5;
        h.children(2, {80, 20});
        m.ResetLayOut();
        EXPECT_FLOAT_EQ(h.rt.rect().width, 180);
        EXPECT_EQ(h.kids[1]->anchoredPosition(), (eng::Vec2{95, 0}));
    }
}

}  // namespace
}  // namespace gf
