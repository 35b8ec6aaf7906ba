// The demo window from the packed content, drawn headless at 1080 x 1920 and worked by scripted
// touches as a player would; its screenshots land in the build folder.
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "fixture.h"

namespace {

class UiDemoWindow : public ::testing::Test {
protected:
    // Touch tests run at half size: the window is laid out in canvas units either way.
    explicit UiDemoWindow(int width = 540, int height = 960) {
        eng::log::setConsole(false);
        eng::registerUiComponents(player.components());
        assets = &eng::Assets::install(player);
        renderer =
            &eng::startRenderer(player, {.headless = true, .width = width, .height = height});
        input = &eng::startInput(player);
        eng::startUi(player);
        auto tpl = assets->resolve("UI/Demo/UIDemo", eng::TemplateAsset::kKind);
        if (!tpl) return;
        std::string error;
        window = eng::instantiate(static_cast<eng::TemplateAsset&>(*tpl), nullptr, &error);
        EXPECT_TRUE(window) << error;
        player.runFrames(2);
    }
    // The screen centre of an object under the window.
    eng::Vec2 centre(std::string_view path) {
        eng::Object* o = window->find(path);
        EXPECT_TRUE(o) << path;
        if (!o) return {};
        eng::Vec2 c[4];
        o->get<eng::RectTransform>()->screenCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }
    template <class T>
    T& at(std::string_view path) {
        eng::Object* o = window->find(path);
        T* c = o ? o->get<T>() : nullptr;
        if (!c) throw std::runtime_error("missing " + std::string(path));
        return *c;
    }
    void shot(const std::string& name) {
        auto file = std::filesystem::path(GF_BUILD_DIR) / "screenshots" / "engine_ui" / name;
        std::filesystem::create_directories(file.parent_path());
        std::string error;
        EXPECT_TRUE(renderer->saveScreenshot(file, &error)) << error;
    }
    void tap(std::string_view path) {
        input->script().tap(centre(path));
        player.runFrames(4);
    }

    std::filesystem::path dir_ = uitest::tempDir() / "demo";
    eng::Player player{{.headless = true,
                        .contentDir = GF_CONTENT_DIR,
                        .persistentDir = dir_,
                        .logToFile = false}};
    eng::Assets* assets = nullptr;
    eng::Renderer* renderer = nullptr;
    eng::Input* input = nullptr;
    eng::Ref<eng::Object> window;
};

class UiDemoWindowFull : public UiDemoWindow {
protected:
    UiDemoWindowFull() : UiDemoWindow(1080, 1920) {}
};

TEST_F(UiDemoWindowFull, DrawsAtPhoneSize) {
    ASSERT_TRUE(window);
    shot("ui_demo.png");
    EXPECT_EQ(renderer->width(), 1080);
}

TEST_F(UiDemoWindow, EveryControlAnswersTouches) {
    ASSERT_TRUE(window);
    auto& count = at<eng::Text>("Panel/ClickCount");
    tap("Panel/OkButton");
    tap("Panel/OkButton");
    EXPECT_EQ(count.text(), "点击 2 次");
    tap("Panel/DisabledButton");  // not interactable: no click, the label stays
    EXPECT_EQ(count.text(), "点击 2 次");
    tap("Panel/Faded/Back");  // a group that does not block raycasts lets the touch through
    EXPECT_EQ(count.text(), "点击 2 次");

    // Radio toggles: one on at a time; the free checkbox flips.
    auto& small = at<eng::Toggle>("Panel/Toggles/Small");
    auto& medium = at<eng::Toggle>("Panel/Toggles/Medium");
    auto& ice = at<eng::Toggle>("Panel/Toggles/Ice");
    EXPECT_TRUE(medium.isOn());
    tap("Panel/Toggles/Small");
    EXPECT_TRUE(small.isOn());
    EXPECT_FALSE(medium.isOn());
    tap("Panel/Toggles/Small");  // no switching off inside the group
    EXPECT_TRUE(small.isOn());
    tap("Panel/Toggles/Ice");
    EXPECT_FALSE(ice.isOn());

    // The slider follows a drag to its right end; the ring and the label follow the slider.
    auto& slider = at<eng::Slider>("Panel/Sweetness");
    eng::Vec2 knob = centre("Panel/Sweetness/Handle Area/Handle");
    eng::Vec2 c[4];
    window->find("Panel/Sweetness")->get<eng::RectTransform>()->screenCorners(c);
    input->script().drag({knob, knob + eng::Vec2{50, 0}, {c[2].x + 20, knob.y}});
    player.runFrames(5);
    EXPECT_EQ(slider.value(), 100);
    EXPECT_EQ(at<eng::Text>("Panel/SweetLabel").text(), "甜度 100%");
    EXPECT_FLOAT_EQ(at<eng::Image>("Panel/Ring/RingFill").fillAmount(), 1);

    // Typing into the field.
    tap("Panel/NameField");
    auto& field = at<eng::InputField>("Panel/NameField");
    EXPECT_TRUE(field.isFocused());
    input->script().text("小美");
    player.runFrames(3);
    EXPECT_EQ(field.text(), "小美");
    EXPECT_EQ(at<eng::Text>("Panel/Greeting").text(), "你好, 小美!");

    // The dropdown opens over everything; a tap on the third item picks it and closes the list.
    auto& flavour = at<eng::Dropdown>("Panel/Flavour");
    tap("Panel/Flavour");
    ASSERT_TRUE(flavour.expanded());
    shot("ui_demo_dropdown.png");
    eng::Object* item = flavour.list()->child(2);
    ASSERT_TRUE(item);
    eng::Vec2 ic[4];
    item->get<eng::RectTransform>()->screenCorners(ic);
    input->script().tap((ic[0] + ic[2]) * 0.5f);
    player.runFrames(4);
    EXPECT_FALSE(flavour.expanded());
    EXPECT_EQ(flavour.value(), 2);
    EXPECT_EQ(at<eng::Text>("Panel/FlavourLabel").text(), "已选: 抹茶拿铁");

    // The order list scrolls with a drag and its scrollbar follows.
    auto& scroll = at<eng::ScrollView>("Panel/OrderList");
    auto& bar = at<eng::Scrollbar>("Panel/OrderList/Scrollbar");
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-3);
    eng::Vec2 from = centre("Panel/OrderList");
    input->script().drag(
        {from, from + eng::Vec2{0, 30}, from + eng::Vec2{0, 60}, from + eng::Vec2{0, 90}});
    player.runFrames(90);
    EXPECT_LT(scroll.verticalNormalizedPosition(), 0.9f);
    EXPECT_NEAR(bar.value(), scroll.verticalNormalizedPosition(), 1e-3);
    shot("ui_demo_used.png");
}

TEST_F(UiDemoWindow, MasksClipTheListAndTheHoleShowsThroughTheShade) {
    ASSERT_TRUE(window);
    auto pixel = [&](eng::Vec2 p) {
        return renderer->pixel(static_cast<int>(p.x),
                               renderer->height() - 1 - static_cast<int>(p.y));
    };
    // Rows past the viewport are not drawn below it: just under the list the panel shows.
    eng::Vec2 c[4];
    window->find("Panel/OrderList")->get<eng::RectTransform>()->screenCorners(c);
    eng::Color below = pixel({(c[0].x + c[2].x) / 2, c[0].y - 3});
    eng::Color panel = pixel({c[0].x + 4, c[0].y - 10});
    EXPECT_EQ(below, panel);
    // The shade darkens the berry but not the tea, which sits in the hole.
    // Beside each picture, inside the hole's radius (35 px) but outside the picture (30 px).
    eng::Color berry = pixel(centre("Panel/Guide/Berry") + eng::Vec2{-32, 0});
    eng::Color tea = pixel(centre("Panel/Guide/Tea") + eng::Vec2{-32, 0});
    EXPECT_LT(berry.b, 0.6f);
    EXPECT_GT(tea.b, 0.8f);
}

}  // namespace
