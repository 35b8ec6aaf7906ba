// The window module: sorting orders, reopening, the open and close sequences and their events,
// closes while loading, failed opens, closing all, layer nodes.
#include <gtest/gtest.h>

#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_exception.h"
#include "framework/ui/window/model_outlet.h"
#include "tests/framework/ui/ui_fixture.h"
#include "tests/framework/ui/window/demo_windows.h"

namespace gf::test {
namespace {

using namespace Demo;

// Gives the loader a template for six window classes and listens for the open and close events.
// Tests call InitUI themselves, so they can change the loader or settings around it, then step
// frames and compare the hook log, the event list and the loader's counts.
class WindowModuleTest : public UITest {
protected:
    WindowModuleTest() {
        for (auto* n : {"WinA", "WinB", "WinC", "PopupUI", "AnimUI", "FlakyUI"})
            loader->templates["UI/Demo/" + std::string(n)] = WindowTemplate(n);
        HookLog().clear();
        MsgDispatcher::AddEventListener("OpenUI",
                                        MsgDispatcher::EventHandler([this](const Args& a) {
                                            events.push_back("OpenUI:" + Name(a));
                                            eventTimes.push_back(Now());
                                        }));
        MsgDispatcher::AddEventListener("CloseUI",
                                        MsgDispatcher::EventHandler([this](const Args& a) {
                                            events.push_back("CloseUI:" + Name(a));
                                            eventTimes.push_back(Now());
                                        }));
    }
    // The events carry the window as their first argument. A missing or null window becomes "?",
    // so a wrong event shows up as a failed comparison and not as a crash.
    static std::string Name(const Args& a) {
        auto w = a.Get<std::shared_ptr<BaseUI>>(0);
        return w && *w ? (*w)->Name() : "?";
    }
    // Both lists grow together in the listeners, so an index in one belongs to the same index in
    // the other. A test that clears events alone must not read eventTimes afterwards.
    std::vector<std::string> events;
    std::vector<double> eventTimes;
};

TEST_F(WindowModuleTest, RootIsPlacedWithEveryLayerAndTheSharedMask) {
    auto& ui = InitUI();
    ASSERT_NE(ui.UIRoot(), nullptr);
    EXPECT_EQ(ui.UIRoot()->object().parent(), canvas.get());
    for (auto* n : {"UIMain", "UIWindow", "UIPopup", "UITip", "UIAlert", "UIStory", "UIMessage"})
        EXPECT_EQ(ui._GetUINode(n)->name(), n);
    ASSERT_NE(ui.Loading(), nullptr);
    EXPECT_EQ(ui.Loading()->transform().localScale().x, 0);  // hidden by scale
    EXPECT_NE(ui.UICamera(), nullptr);
    EXPECT_EQ(CountLogged("开始加载UIModule"), 1);
}

TEST_F(WindowModuleTest, WindowLayerGetsRisingSortingOrders) {
    struct Case {
        bool by300;
        int orders[3];
    };
    // By default the orders start at 10 and rise by 3; with the switch on they start at 100 and
    // rise by 200.
    for (Case c : {Case{false, {10, 13, 16}}, Case{true, {100, 300, 500}}}) {
        auto& ui = InitUI();
        // Set before the first Show so that the three windows are numbered by the same rule.
        ui.UIWindowCanvasSortingOrderBy300 = c.by300;
        EXPECT_EQ(ui.GetWindowNum(), 0);
        auto a = ui.Show<WinA>();
        auto b = ui.Show<WinB>();
        auto c3 = ui.Show<WinC>();
        auto popup = ui.Show<PopupUI>();
        Frames(5);
        int i = 0;
        // The windows have different types, so they are held by their base pointer to go through
        // one loop. The third is checked below.
        for (std::shared_ptr<BaseUI> w : {std::shared_ptr<BaseUI>(a), std::shared_ptr<BaseUI>(b)}) {
            auto* canvasOf = w->gameObject->get<eng::Canvas>();
            ASSERT_NE(canvasOf, nullptr);
            EXPECT_TRUE(canvasOf->overrideSorting);
            EXPECT_EQ(canvasOf->sortingOrder, c.orders[i++]);
            EXPECT_EQ(canvasOf->sortingLayerName, "UIWindow");
            EXPECT_NE(w->gameObject->get<eng::GraphicRaycaster>(), nullptr);
        }
        EXPECT_EQ(c3->gameObject->get<eng::Canvas>()->sortingOrder, c.orders[2]);
        EXPECT_EQ(c3->windowIndex, 3);
        // Four windows are open, but the popup is on another layer and does not count.
        EXPECT_EQ(ui.GetWindowNum(), 3);
        // Other layers keep their node's canvas and get no number.
        EXPECT_EQ(popup->gameObject->get<eng::Canvas>(), nullptr);
        EXPECT_EQ(popup->windowIndex, 0);
        EXPECT_EQ(popup->gameObject->parent()->name(), "UIPopup");
        // After the highest closes, its number is taken again.
        ui.Close<WinC>();
        Frames(5);
        // c3 still holds the closed window, so a new one cannot have the same address and the
        // comparison is reliable.
        EXPECT_EQ(ui.Show<WinC>() != c3, true);
        Frames(5);
        EXPECT_EQ(ui.GetUI<WinC>()->windowIndex, 3);
        // The second case must start with no windows and its numbering back at the beginning. The
        // module is shut down, and a new canvas with the same tag stands ready for the next
        // InitUI.
        GameFrameEntry::Shutdown();
        Frames(1);
        canvas = eng::Object::create("UICanvas");
        canvas->setTag("GFUICanvas");
        canvas->add<eng::RectTransform>();
        canvas->add<eng::Canvas>();
        canvas->add<eng::GraphicRaycaster>();
    }
}

TEST_F(WindowModuleTest, ReopeningReturnsTheSameWindowWithoutReloading) {
    auto& ui = InitUI();
    auto first = ui.Show<WinA>(Args::Of(1));
    Frames(5);
    // Cleared after the first opening, so an entry found later can only come from the second Show.
    // The log stays empty: even Refresh is not called again.
    HookLog().clear();
    auto again = ui.Show<WinA>(Args::Of(2));
    Frames(5);
    EXPECT_EQ(first, again);
    EXPECT_EQ(again->GetArg<int>(0), 1);  // its arguments are not replaced
    EXPECT_EQ(loader->Count(loader->requests, "UI/Demo/WinA"), 1);
    EXPECT_TRUE(HookLog().empty());
    EXPECT_EQ(ui.GetUI("WinA"), first);
}

TEST_F(WindowModuleTest, HooksRunInOrderAndEventsFollowTheAnimations) {
    auto& ui = InitUI();
    double start = Now();
    auto w = ui.Show<AnimUI>();
    EXPECT_EQ(ui.Loading()->transform().localScale().x, 1);  // the mask shows while loading
    // Stops at the first event, and after 120 frames at the latest, so an event that never comes
    // fails the check below and does not hang the test.
    for (int i = 0; i < 120 && events.empty(); ++i) Frames(1);
    ASSERT_EQ(events, std::vector<std::string>{"OpenUI:AnimUI"});
    // Only a lower bound is checked, because loading and whole frames add to the length of the
    // animation.
    EXPECT_GE(eventTimes[0] - start, 0.5);  // after the 0.5 s scale-in
    EXPECT_EQ(ui.Loading()->transform().localScale().x, 0);
    EXPECT_NEAR(w->gameObject->transform().localScale().x, 1, 1e-4);
    // The mask is raised before the template is bound and lowered before Refresh. OpenLater comes
    // last because it waits for the opening animation, while the hooks before it do not.
    std::vector<std::string> open = {"showLoading",    "Normalize",     "InitializeComponent",
                                     "Initialize",     "VisibleBefore", "VisibleImp",
                                     "InitializeSkin", "Awake",         "closeLoading",
                                     "Refresh",        "OpenLater"};
    EXPECT_EQ(HookLog(), open);

    HookLog().clear();
    // Kept to see the object destroyed after the animation; the window gives up its own reference
    // in Dispose.
    eng::Ref<eng::Object> object = w->gameObject;
    double closeStart = Now();
    ui.Close<AnimUI>();
    EXPECT_EQ(ui.GetUI<AnimUI>(), nullptr);  // out of the list at once
    for (int i = 0; i < 120 && events.size() < 2; ++i) Frames(1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "CloseUI:AnimUI");
    EXPECT_GE(eventTimes[1] - closeStart, 0.2);  // after the 0.2 s scale-out
    EXPECT_FALSE(object);
    // Closing passes through the same two visibility hooks as opening. The outer parentheses are
    // needed because the macro would otherwise split its arguments at the commas in the braces.
    EXPECT_EQ((std::vector<std::string>{"CloseBefore", "VisibleBefore", "VisibleImp", "Dispose"}),
              HookLog());
    // The loader records releases under the path with ".prefab", while requests are recorded
    // without it.
    EXPECT_EQ(loader->Count(loader->releases, "UI/Demo/AnimUI.prefab"), 1);
}

TEST_F(WindowModuleTest, ClosedDuringItsOpenAnimationTheOpeningsHooksStillRunFirst) {
    auto& ui = InitUI();
    auto w = ui.Show<AnimUI>();
    // isInstance turns true once the object has been made, while the scale-in is still running.
    // That is the moment this test needs.
    for (int i = 0; i < 120 && !w->isInstance; ++i) Frames(1);
    ASSERT_TRUE(w->isInstance);
    HookLog().clear();
    ui.Close<AnimUI>();  // well inside the 0.5 s scale-in
    for (int i = 0; i < 120 && events.size() < 2; ++i) Frames(1);
    // A close during the opening does not overtake it: OpenUI is still sent, and sent first, so
    // listeners get the two events as a pair.
    EXPECT_EQ(events, (std::vector<std::string>{"OpenUI:AnimUI", "CloseUI:AnimUI"}));
    EXPECT_EQ((std::vector<std::string>{"OpenLater", "CloseBefore", "VisibleBefore", "VisibleImp",
                                        "Dispose"}),
              HookLog());
}

TEST_F(WindowModuleTest, ClosedBeforeItsTemplateArrivesTheWindowNeverOpens) {
    auto& ui = InitUI();
    // The loader now keeps the template back until Deliver, which leaves the window listed but
    // without an object.
    loader->hold = true;
    auto w = ui.Show<WinA>();
    ui.Close<WinA>();
    Frames(5);
    // CloseUI is sent although OpenUI never was, so a listener must not rely on having seen the
    // opening.
    EXPECT_EQ(events, std::vector<std::string>{"CloseUI:WinA"});
    EXPECT_TRUE(loader->releases.empty());  // nothing to give back yet
    loader->Deliver();
    Frames(5);
    EXPECT_EQ(w->gameObject, nullptr);
    EXPECT_EQ(ui._GetUINode("UIWindow")->childCount(), 0u);  // the arriving copy went at once
    for (auto& h : HookLog()) EXPECT_NE(h, "InitializeComponent");
    // The template that arrived late is released once.
    EXPECT_EQ(loader->Count(loader->releases, "UI/Demo/WinA.prefab"), 1);
    // Opening again makes a new window.
    loader->hold = false;
    // The closed window has left the list, so Show cannot return it. The test still holds it in w,
    // so the addresses are sure to differ.
    EXPECT_NE(ui.Show<WinA>(), w);
}

TEST_F(WindowModuleTest, AFailedStartCanBeRetried) {
    auto& ui = InitUI();
    // The mask hook throws once inside Show. The error is logged and not passed on to the caller,
    // and the window is taken off the list; otherwise the second Show would return the failed one.
    FlakyUI::failures = 1;
    ui.Show<FlakyUI>();
    EXPECT_EQ(ui.GetUI<FlakyUI>(), nullptr);
    EXPECT_EQ(CountLogged("loading mask unavailable"), 1);
    auto w = ui.Show<FlakyUI>();
    Frames(5);
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->gameObject, nullptr);
    EXPECT_EQ(ui.GetUI<FlakyUI>(), w);
}

TEST_F(WindowModuleTest, DuplicateOutletNamesRefuseTheWindowWholly) {
    auto& ui = InitUI();
    // Two outlets with the same name make the binding fail after the template has loaded, so the
    // copy, the list entry and the loaded template all have to be undone.
    loader->templates["UI/Demo/DupUI"] = WindowTemplate("DupUI", {"title", "title"});
    auto w = ui.Show<DupUI>();
    Frames(5);
    // One error line names the window, its template and the name used twice.
    EXPECT_EQ(CountLogged("窗口[DupUI]绑定模板[DupUI]失败:[DupUI]的UIOutlet中有相同的名字:title"),
              1);
    EXPECT_EQ(w->gameObject, nullptr);
    EXPECT_EQ(ui.GetUI<DupUI>(), nullptr);
    EXPECT_EQ(ui._GetUINode("UIWindow")->childCount(), 0u);
    for (auto& h : HookLog()) EXPECT_NE(h, "InitializeComponent");
    EXPECT_EQ(loader->Count(loader->releases, "UI/Demo/DupUI.prefab"), 1);
    // Once the template is mended the window opens.
    loader->templates["UI/Demo/DupUI"] = WindowTemplate("DupUI", {"title"});
    // The refused window is no longer listed, so Show builds another one and asks for the template
    // again, this time the mended one.
    EXPECT_NE(ui.Show<DupUI>(), w);
    Frames(5);
    EXPECT_NE(ui.GetUI<DupUI>()->gameObject, nullptr);
}

TEST_F(WindowModuleTest, CloseAllAnimatesWhileCloseAllNowEndsAtOnce) {
    auto& ui = InitUI();
    std::shared_ptr<BaseUI> a = ui.Show<WinA>();
    std::shared_ptr<BaseUI> b = ui.Show<AnimUI>();
    // Long enough for the 0.5 s scale-in to end. The clear that follows drops the OpenUI entries,
    // so the two events counted later are the closes.
    Frames(60);
    events.clear();
    ui.CloseAll();
    // The list is emptied within the call, while AnimUI's object lives on until its scale-out
    // ends. A window missing from the list may therefore still be on screen.
    EXPECT_TRUE(ui.UIList().empty());
    EXPECT_NE(b->gameObject, nullptr);  // still animating
    Frames(60);
    EXPECT_EQ(events.size(), 2u);

    a = ui.Show<WinA>();
    b = ui.Show<WinB>();
    Frames(5);
    events.clear();
    // The first half already released WinA's template; without this clear the count below would be
    // 2.
    loader->releases.clear();
    // Both windows are disposed before the call returns. No CloseUI event follows, even after more
    // frames, yet each template is still released once.
    ui.CloseAllNow();
    EXPECT_TRUE(ui.UIList().empty());
    EXPECT_EQ(a->gameObject, nullptr);
    EXPECT_TRUE(a->m_isDispose && b->m_isDispose);
    Frames(5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(loader->Count(loader->releases, "UI/Demo/WinA.prefab"), 1);
    EXPECT_EQ(loader->Count(loader->releases, "UI/Demo/WinB.prefab"), 1);
}

TEST_F(WindowModuleTest, CloseAllExcludeKeepsOneWindow) {
    auto& ui = InitUI();
    ui.Show<WinA>();
    ui.Show<WinB>();
    ui.Show<WinC>();
    Frames(5);
    ui.CloseAllExclude<WinB>();
    ASSERT_EQ(ui.UIList().size(), 1u);
    // Each list entry pairs the class name with its window, so first is the name.
    EXPECT_EQ(ui.UIList()[0].first, "WinB");
}

TEST_F(WindowModuleTest, OpenByNameFindsOnlyRegisteredClasses) {
    auto& ui = InitUI();
    // Opening by name can create a class only after it has been registered; an unknown name throws
    // instead of returning null.
    UIModule::RegisterWindow<WinC>();
    auto w = ui.Open("gf.test.Demo", "WinC", Args::Of(std::string("x")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Name(), "WinC");
    EXPECT_EQ(ui.GetUI("WinC"), w);
    EXPECT_THROW(ui.Open("gf.test.Demo", "NoSuchUI", Args()), GameFrameException);
}

TEST_F(WindowModuleTest, UnknownNodeFallsBackToTheCanvasLoggedOnce) {
    auto& ui = InitUI();
    EXPECT_EQ(ui._GetUINode("NoLayer"), canvas.get());
    // Asked twice on purpose: the fallback is given each time, but the message is logged for the
    // first request alone.
    EXPECT_EQ(ui._GetUINode("NoLayer"), canvas.get());
    EXPECT_EQ(CountLogged("未找到UI节点:NoLayer"), 1);
}

TEST_F(WindowModuleTest, ArgumentsPathsAndVisibility) {
    auto& ui = InitUI();
    auto w = ui.Show<WinA>(Args::Of(7, std::string("a"), 9));
    Frames(5);
    EXPECT_EQ(w->UIPath(), "Demo/WinA");
    // Without an index the arguments are searched by type, so 7 is found before the 9 at index 2.
    EXPECT_EQ(w->GetArg<int>(), 7);  // the first int
    // Index 3 is past the three arguments and gives the type's default. An index that exists but
    // holds another type throws, as index 0 does below.
    EXPECT_EQ(w->GetArg<bool>(3), false);
    EXPECT_EQ(w->GetArg<std::string>(1), "a");
    EXPECT_THROW(w->GetArg<bool>(0), GameFrameException);
    // Hiding sets the scale to 0 and leaves the object active.
    ui.SetActive<WinA>(false);
    EXPECT_TRUE(w->gameObject->activeSelf());
    EXPECT_EQ(w->gameObject->transform().localScale().x, 0);
    // Switched off directly, on top of the zero scale, to show that SetVisible(true) restores
    // both.
    w->gameObject->setActive(false);
    w->SetVisible(true);
    EXPECT_TRUE(w->gameObject->activeSelf());
    EXPECT_EQ(w->gameObject->transform().localScale().x, 1);
    EXPECT_NE(w->Get("title"), nullptr);
    EXPECT_EQ(w->Get("nothing"), nullptr);
    EXPECT_EQ(CountLogged("未找到GameObject对象,请在UIOutlet中设置:nothing"), 1);
}

}  // namespace
}  // namespace gf::test

namespace gf::test {
namespace {

TEST_F(UITest, PortraitRootIsInsetToTheFixedWidth) {
    struct Case {
        int width;
        float inset;
    };
    // With a reference width of 1080 the root is inset by 180 on each side, which leaves 1080 -
    // 360 = 720. A width of 720 already fits, so the inset is 0.
    for (Case c : {Case{1080, 180}, Case{720, 0}}) {
        AppSetting::IsPortrait = true;
        AppSetting::isHeightCtrWidthFixedWidth = true;
        auto& scaler = *canvas->get<eng::CanvasScaler>();
        scaler.matchWidthOrHeight = 1;
        scaler.referenceResolution = {static_cast<float>(c.width), 1920};
        // Half the reference size with the height deciding the scale: 960 / 1920 = 0.5, so the
        // canvas measures exactly the reference width.
        eng::renderer()->resize(c.width / 2, 960);
        Frames(2);  // the canvas takes its size
        auto& ui = InitUI();
        EXPECT_NEAR(ui.UIRoot()->offsetMin().x, c.inset, 0.5f) << c.width;
        // The right edge moves inwards by a negative offset, which mirrors the left one.
        EXPECT_NEAR(ui.UIRoot()->offsetMax().x, -c.inset, 0.5f) << c.width;
        GameFrameEntry::Shutdown();
        Frames(1);
        canvas = eng::Object::create("UICanvas");
        canvas->setTag("GFUICanvas");
        canvas->add<eng::RectTransform>();
        canvas->add<eng::Canvas>();
        canvas->add<eng::CanvasScaler>().uiScaleMode = eng::ScaleMode::ScaleWithScreenSize;
    }
    // The setting is static and would otherwise carry over into later tests.
    AppSetting::IsPortrait = false;
}

TEST_F(UITest, ModelClickIgnoresPressesOverTheInterfaceWhenChecking) {
    auto model = eng::Object::create("Model");
    auto& click = model->add<ModelClick>();
    int clicks = 0;
    click.clickEvents.addListener([&] { ++clicks; });
    click.OnClick();  // no touch: never over the interface
    EXPECT_EQ(clicks, 1);

    // A panel over the lower half of the screen.
    auto panel = eng::Object::create("Panel", canvas.get());
    auto& rect = panel->add<eng::RectTransform>();
    // The anchors span the full width and the lower half of the height. Screen y grows upwards, so
    // a press at 200 hits the panel and one at 800 passes above it.
    rect.setAnchorMin({0, 0});
    rect.setAnchorMax({1, 0.5f});
    rect.setSizeDelta({0, 0});
    panel->add<eng::Image>();
    Frames(1);
    auto& in = *eng::input();
    in.script().press({270, 200});
    // The frame lets the scripted press become the current touch before OnClick looks at it.
    Frames(1);
    click.OnClick();
    EXPECT_EQ(clicks, 1) << "pressed over the panel";
    // The touch is still down over the panel, so the click counts only because the check is off.
    click.needCheck = false;
    click.OnClick();
    EXPECT_EQ(clicks, 2) << "not checking";
    click.needCheck = true;
    // The first press must end before the second, or the touch would still be the one over the
    // panel.
    in.script().release({270, 200});
    Frames(1);
    in.script().press({270, 800});
    Frames(1);
    click.OnClick();
    EXPECT_EQ(clicks, 3) << "pressed above the panel";
}

}  // namespace
}  // namespace gf::test
