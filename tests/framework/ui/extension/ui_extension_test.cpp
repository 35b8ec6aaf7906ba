// UIExtension bindings (replace on listener slots, add on controls, the button event after its
// callback), the shared materials and the small helpers.
#include "framework/ui/extension/ui_extension.h"
#include "../ui_fixture.h"
#include "framework/kernel/core/global_event_type.h"
#include "framework/ui/extension/atlas_sprites.h"
#include "framework/ui/input/event_listener.h"
#include "framework/ui/input/register.h"

namespace gf::test {
namespace {

class Extension : public UITest {
protected:
    Extension() { RegisterUIInputComponents(player->components()); }
    eng::Object& Make(const std::string& name) {
        auto o = eng::Object::create(name, canvas.get());
        o->add<eng::RectTransform>().setSizeDelta({200, 100});
        o->add<eng::Image>();
        return *o;
    }
    void Click(eng::Object& o) {
        eng::PointerEvent e;
        o.get<EventListener>()->onPointerClick(e);
    }
};

TEST_F(Extension, BindingTable) {
    auto& o = Make("A");
    std::vector<std::string> log;
    // Listener slots: the second binding replaces the first.
    UIExtension::AddClick(&o, [&] { log.push_back("first"); });
    UIExtension::AddClick(&o, [&] { log.push_back("second"); });
    Click(o);
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
    // Captured by value at binding time.
    log.clear();
    int n = 1;
    UIExtension::AddClick<int>(
        &o, [&](int v) { log.push_back(std::to_string(v)); }, n);
    n = 2;
    Click(o);
    UIExtension::AddClick<int, std::string>(
        o.get<eng::Image>(), [&](int v, std::string s) { log.push_back(std::to_string(v) + s); }, 3,
        "x");
    Click(o);
    UIExtension::AddClick(
        &o,
        [&](const std::any& a, eng::PointerEvent&) {
            log.push_back(std::any_cast<std::string>(a));
        },
        std::any(std::string("arg")));
    Click(o);
    EXPECT_EQ(log, (std::vector<std::string>{"1", "3x", "arg"}));
    // Down, up, enter, exit slots.
    log.clear();
    UIExtension::AddDown(&o, [&] { log.push_back("down"); });
    UIExtension::AddUp(&o, [&] { log.push_back("up"); });
    UIExtension::AddEnter(o.get<eng::Image>(), [&] { log.push_back("enter"); });
    UIExtension::AddExit(o.get<eng::Image>(), [&] { log.push_back("exit"); });
    Frames(2);
    eng::input()->script().tap({270, 480});
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "arg",
                                             "exit"}));  // the click slot still bound
    // Drag end goes to the drag listener, whose click slot stays empty.
    UIExtension::AddDragEnd(&o, [&] { log.push_back("dragEnd"); });
    EXPECT_FALSE(o.get<DragEventListener>()->onClick);
    EXPECT_FALSE(o.get<DragEventListener>()->arg.has_value());
    // A missing target binds nothing and says so.
    UIExtension::AddClick(static_cast<eng::Object*>(nullptr), [] {});
    EXPECT_EQ(CountLogged("为空，未绑定"), 1);
}

TEST_F(Extension, ButtonClicksAddUpAndEachIsAnnouncedAfterItsCallback) {
    auto& o = Make("Ok");
    auto& button = o.add<eng::Button>();
    std::vector<std::string> log;
    MsgDispatcher::AddEventListener(GlobalEventType::GF_UIButtonClick, [&](const Args& a) {
        ASSERT_EQ(a.Size(), 1u);
        EXPECT_EQ(std::any_cast<eng::Button*>(a[0]), &button);
        log.push_back("event");
    });
    UIExtension::AddClick(&button, [&] { log.push_back("a"); });
    UIExtension::AddClick(&button, [&] { log.push_back("b"); });
    Frames(2);
    eng::input()->script().tap({270, 480});
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "event", "b", "event"}));
}

TEST_F(Extension, ControlValueEventsAreAdded) {
    auto& o = Make("T");
    auto& toggle = o.add<eng::Toggle>();
    std::vector<std::string> log;
    toggle.onValueChanged.addListener([&](bool) { log.push_back("own"); });
    UIExtension::AddChange(&toggle, [&](bool on, eng::Toggle* t) {
        log.push_back(std::string(on ? "on" : "off") + (t == &toggle ? " same" : ""));
    });
    toggle.setIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"own", "on same"}));
    auto& slider = Make("S").add<eng::Slider>();
    float got = -1;
    UIExtension::AddChange(&slider, [&](float v) { got = v; });
    slider.setValue(0.25f);
    EXPECT_FLOAT_EQ(got, 0.25f);
}

TEST_F(Extension, SharedMaterialsAndDisplayHelpers) {
    auto& a = Make("A");
    auto& b = Make("B");
    auto* imgA = a.get<eng::Image>();
    auto* imgB = b.get<eng::Image>();
    UIExtension::SetLight(imgA, true, 2);
    UIExtension::SetLight(imgB, true, 1.2f);
    ASSERT_TRUE(imgA->material());
    EXPECT_EQ(imgA->material(), imgB->material());  // one shared material
    EXPECT_FLOAT_EQ(imgA->material()->getFloat("_Bright"), 1.2f);
    EXPECT_EQ(imgA->material()->effect, "bright");
    UIExtension::CloseAllLight(imgA);
    EXPECT_FALSE(imgA->material());

    // Grey on an object: outline and shadow off; back on when un-greyed, even if off before.
    auto& label = Make("Label");
    label.setParent(&a, false);
    auto& outline = label.add<eng::Outline>();
    UIExtension::SetGray(&a, true);
    EXPECT_EQ(imgA->material(), UIExtension::GrayMaterial());
    EXPECT_EQ(UIExtension::GrayMaterial()->effect, "grey");
    EXPECT_FALSE(outline.enabled());
    UIExtension::SetGray(&a, false);
    EXPECT_TRUE(outline.enabled());
    EXPECT_FALSE(imgA->material());
    UIExtension::SetGrayByUIMark(imgB, true);
    EXPECT_EQ(imgB->material(), UIExtension::MarkGrayMaterial());
    UIExtension::Setflash(imgB, true);
    EXPECT_EQ(UIExtension::FlashMaterial()->effect, "flash");

    // Destroyed images: setters do nothing.
    eng::destroy(&b);
    UIExtension::SetGray(imgB->destroyed() ? static_cast<eng::Image*>(nullptr) : imgB, true);
    UIExtension::SetSprite(nullptr, "x", "y", true);

    auto& button = a.add<eng::Button>();
    UIExtension::AlphaUnClick(&button);
    EXPECT_FLOAT_EQ(imgA->alphaHitTestMinimumThreshold, 0.3f);
    UIExtension::SetAlpha(imgA, 0.5f);
    EXPECT_FLOAT_EQ(imgA->color().a, 0.5f);
    EXPECT_EQ(UIExtension::GetChildrenTransform(&a).size(), 1u);
}

TEST_F(Extension, RectCornersIgnoreThePivot) {
    auto& o = Make("Feed");
    auto& rect = *o.get<eng::RectTransform>();
    rect.setPivot({0, 0});
    Frames(2);
    auto corners = UIExtension::GetRect4ScreenPointPoint(&rect, nullptr);
    // Local (-100, 50), (-100, -50), (100, 50), (100, -50) around the origin, in that order.
    EXPECT_LT(corners[0].x, corners[2].x);
    EXPECT_GT(corners[0].y, corners[1].y);
    EXPECT_NEAR(corners[2].x - corners[0].x, 200 * canvas->get<eng::Canvas>()->scaleFactor(), 0.5f);
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, rect.transform().position().x, 0.5f);
}

TEST(AtlasData, SpritesByExactName) {
    eng::SpriteAtlas packed;
    packed.name = "Level";
    packed.sprites["Star"] = std::make_shared<eng::Sprite>();
    auto atlas = AtlasSystem::Atlas::From(packed);
    EXPECT_EQ(atlas->GetAtlasName(), "Level");
    EXPECT_EQ(atlas->GetSprite("Star"), packed.sprites["Star"]);
    EXPECT_EQ(atlas->GetSprite("star"), nullptr);  // names are case-sensitive
    EXPECT_EQ(atlas->GetSprite("Moon"), nullptr);
    eng::Signal<> event;
    int a = 0, b = 0;
    ButtonExtension::AddRemoveListener(event, [&] { ++a; });
    ButtonExtension::AddRemoveListener(event, [&] { ++b; });
    event.invoke();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

}  // namespace
}  // namespace gf::test
