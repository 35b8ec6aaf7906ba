// Outlet tables, model outlets, the stock animations and list refresh.
#include <gtest/gtest.h>

#include "engine/motion/motion.h"
#include "framework/ui/window/base_item.h"
#include "framework/ui/window/model_outlet.h"
#include "framework/ui/window/ui_utils.h"
#include "tests/framework/ui/ui_fixture.h"

namespace gf::test {
namespace {

using OutletsTest = UITest;

// Adds an outlet table whose entries carry an object and an empty component reference, then
// returns the same root so that the call can be chained. The table refers to the objects without
// creating them, so the caller makes them first.
eng::Object& WithOutlets(eng::Object& root,
                         std::vector<std::pair<std::string, eng::Object*>> entries) {
    auto& outlet = root.add<UIOutlet>();
    for (auto& [name, o] : entries)
        outlet.outletInfos.push_back({name, "", eng::Ref<eng::Object>(o), {}});
    return root;
}

TEST_F(OutletsTest, TablesByNameAndTheirFailures) {
    auto root = eng::Object::create("Panel");
    auto a = eng::Object::create("A", root.get());
    auto& img = a->add<eng::Image>();
    // A reference to the component's own list: entries pushed later in the test change what the
    // next OutletObjects reads from the same root.
    auto& outlet = WithOutlets(*root, {{"a", a.get()}}).get<UIOutlet>()->outletInfos;
    outlet.push_back(
        {"img", "Image", {}, eng::Ref<eng::Component>(&img)});  // a component, not an object
    OutletObjects table(root.get());
    EXPECT_EQ(table.GetGameObject("a"), a.get());
    // The entry holds the object, and the component is then looked up on it.
    EXPECT_EQ(table.GetComponen<eng::Image>("a"), &img);
    // The entry is in the table, as the count below shows, yet it has no object to give back.
    EXPECT_EQ(table.GetGameObject("img"), nullptr);
    EXPECT_EQ(table.Table().count("img"), 1u);
    EXPECT_EQ(table.GetGameObject("b"), nullptr);
    EXPECT_EQ(CountLogged("在[Panel]未找到GameObject对象,请在UIOutlet中设置:b"), 1);

    auto bare = eng::Object::create("Bare");
    OutletObjects none(bare.get());
    EXPECT_TRUE(none.Table().empty());
    EXPECT_EQ(CountLogged("[Bare]对象未挂载Outlet组件"), 1);

    // A repeated name empties the whole table instead of dropping one of the two entries, and the
    // reason is kept in Error.
    outlet.push_back({"a", "", eng::Ref<eng::Object>(a.get()), {}});
    OutletObjects dup(root.get());
    EXPECT_TRUE(dup.Table().empty());
    EXPECT_FALSE(dup.Error().empty());

    // A view cannot bind a template without an outlet table.
    BaseItem item;
    EXPECT_FALSE(item.InstantiateNoNewItem(bare.get()));
    EXPECT_EQ(item.gameObject, nullptr);
}

TEST_F(OutletsTest, ModelOutletReadsItsListOnce) {
    auto model = eng::Object::create("Model");
    auto head = eng::Object::create("Head", model.get());
    auto& mo = model->add<ModelOutlet>();
    mo.OutletInfos.push_back({"head", eng::Ref<eng::Object>(head.get())});
    EXPECT_EQ(mo.GetNode("head"), head.get());
    // The first GetNode call has already fixed the lookup, so this entry is not found even though
    // its object is alive. Nodes must be listed before the first lookup.
    mo.OutletInfos.push_back({"tail", eng::Ref<eng::Object>(head.get())});
    EXPECT_EQ(mo.GetNode("tail"), nullptr);
}

TEST_F(OutletsTest, ViewsAreMadeUnderTheirParentAndDestroyedWithDispose) {
    auto tmpl = eng::Object::create("Row");
    auto label = eng::Object::create("Label", tmpl.get());
    WithOutlets(*tmpl, {{"label", label.get()}});
    auto parent = eng::Object::create("List");
    BaseItem item;
    ASSERT_TRUE(item.Instantiate(tmpl.get(), parent.get()));
    EXPECT_EQ(item.gameObject->parent(), parent.get());
    EXPECT_NE(item.Get("label"), label.get());  // re-pointed into the copy
    EXPECT_EQ(item.Get("label")->parent(), item.gameObject.get());
    // A second reference, taken before Dispose, shows that the object itself is destroyed and not
    // merely let go by the item: it turns empty without being reset.
    eng::Ref<eng::Object> copy = item.gameObject;
    item.Dispose();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(item.m_isDispose);
}

// Has no behaviour of its own; it exists because a routine is started on a component.
class AnimHost : public eng::Component {
    ENG_COMPONENT(AnimHost)
};

TEST_F(OutletsTest, StockAnimations) {
    auto host = eng::Object::create("Host");
    auto& h = host->add<AnimHost>();
    auto grouped = eng::Object::create("Grouped", canvas.get());
    grouped->add<eng::RectTransform>();
    auto& group = grouped->add<eng::CanvasGroup>();
    group.alpha = 0.5f;
    // The routine runs up to its first wait inside startRoutine, so the starting alpha can be
    // checked before a frame has passed.
    h.startRoutine(UIUtils::ObjectAnim(grouped, EUIAnim::FadeIn, 0.5f));
    EXPECT_EQ(group.alpha, 0);  // from a fixed 0, whatever it was
    Frames(40);
    EXPECT_NEAR(group.alpha, 1, 1e-4);

    // No CanvasGroup here, so the fade has to reach the colour of each graphic, the child's text
    // as well as the image on the object itself.
    auto plain = eng::Object::create("Plain", canvas.get());
    plain->add<eng::RectTransform>();
    auto& img = plain->add<eng::Image>();
    auto child = eng::Object::create("Child", plain.get());
    child->add<eng::RectTransform>();
    auto& text = child->add<eng::Text>();
    bool done = false;
    // The target and the flag are passed as parameters, not captured: parameters are kept in the
    // coroutine's frame, while captures would belong to the lambda object. The flag points to a
    // local of the test, so the routine must end before the test does.
    auto wrap = [](eng::Ref<eng::Object> o, bool* flag) -> eng::Routine {
        co_await UIUtils::ObjectAnim(o, EUIAnim::FadeOut, 0.35f);
        *flag = true;
    };
    h.startRoutine(wrap(plain, &done));
    // Ten frames fall short of the 0.35 s fade and thirty in total outlast it, so the awaiting
    // routine is seen both waiting and resumed.
    Frames(10);
    EXPECT_FALSE(done);
    Frames(20);
    EXPECT_TRUE(done);
    EXPECT_EQ(img.color().a, 0);
    EXPECT_EQ(text.color().a, 0);

    h.startRoutine(UIUtils::ObjectAnim(plain, EUIAnim::ScaleOut, 0.2f));
    Frames(20);
    EXPECT_EQ(plain->transform().localScale().x, 0);
    h.startRoutine(UIUtils::ObjectAnim({}, EUIAnim::ScaleIn, 0.2f));  // no target: ends at once
}

// The least a view needs for RefreshList here: an object that can be switched off. A bound of -1
// means that no data has reached the row.
struct Row {
    eng::Ref<eng::Object> gameObject;
    int bound = -1;
};

TEST_F(OutletsTest, RefreshListFitsViewsToData) {
    struct Case {
        int views, data, bound, created, inactive;
    };
    // With 3 views and 5 data items, three are bound and the remaining two go to the create
    // callback. With 5 views and 3 items, three are bound, none is created and the two spare views
    // are switched off.
    for (Case c : {Case{3, 5, 3, 2, 0}, Case{5, 3, 3, 0, 2}}) {
        std::vector<std::shared_ptr<Row>> rows;
        for (int i = 0; i < c.views; ++i)
            rows.push_back(
                std::make_shared<Row>(Row{eng::Object::create("Row" + std::to_string(i)), -1}));
        std::vector<int> data(static_cast<std::size_t>(c.data));
        for (int i = 0; i < c.data; ++i) data[static_cast<std::size_t>(i)] = i;
        int bound = 0, created = 0;
        // The create callback just counts and adds no row, so the loop below sees the views the
        // case started with.
        UIUtils::RefreshList<Row, int>(
            rows, data, [&](std::shared_ptr<Row>& r, const int& d) { r->bound = d, ++bound; },
            [&](const int&) { ++created; });
        int inactive = 0;
        for (auto& r : rows) inactive += r->gameObject->activeSelf() ? 0 : 1;
        EXPECT_EQ(bound, c.bound);
        EXPECT_EQ(created, c.created);
        EXPECT_EQ(inactive, c.inactive);
    }
}

}  // namespace
}  // namespace gf::test
