// Feed ads: the placeholder arranged by the native status, its areas sent in top-left screen
// pixels, removal, the big-ad answer and the relayout, with the device keeping the widgets.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "framework/ui/window/ui_outlet.h"
#include "platform/device/feed_widgets.h"
#include "platform/overlay/ad_overlay.h"
#include "tests/framework/data/log_capture.h"
#include "tests/sdk/services/ads/ads_fixture.h"

namespace {

// Builds feed-ad placeholders on a headless 400 by 800 screen, sets the ad status the device
// reports, and lets the ads manager arrange the placeholder and request the ad. The outcome is
// read from three places: the widgets the device keeps, the parts of the placeholder, and in the
// last test the rendered pixels. The manager's current feed id links showing, removal, the big-ad
// answer and the relayout. Positions are given from the top left, while the UI counts from the
// bottom left, so Box converts between the two.
constexpr int kW = 400, kH = 800;

class FeedAdsTest : public AdsTest {
protected:
    FeedAdsTest()
        : renderer(eng::startRenderer(
              player, {.headless = true, .width = kW, .height = kH, .clearColor = {1, 1, 1, 1}})) {
        eng::startInput(player);
        eng::startUi(player);
        canvas = eng::Object::create("Canvas");
        canvas->add<eng::Canvas>();
        player.frame();
    }
    // The id belongs to the shared ads manager, not to the fixture; -1 means that no feed ad is
    // current, and the next test has to start from there.
    ~FeedAdsTest() override { sdk::AdsManager::Instance()->currInformationFlowId = -1; }

    // A rectangle whose top-left corner lies at (x, y) in top-origin pixels of the screen.
    eng::Object& Box(const std::string& name, eng::Object* parent, float x, float y, float w,
                     float h, float parentX = 0, float parentY = 0, float parentH = kH) {
        auto& o = *eng::Object::create(name, parent ? parent : canvas.get()).get();
        auto& rt = o.add<eng::RectTransform>();
        // Anchored to the parent's bottom-left corner, so the position set below is the plain
        // offset of the centre from that corner.
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0.5f, 0.5f});  // screen corners are measured around the rectangle's origin
        // For the picture at (110, 210), size 180 by 100, in the root at (100, 200) of height 160:
        // x is 110 - 100 + 90 = 100 and y is (200 + 160) - (210 + 50) = 100.
        rt.setSizeDelta({w, h});
        // The centre, from the parent's bottom-left corner, y up.
        rt.setAnchoredPosition({x - parentX + w / 2, (parentY + parentH) - (y + h / 2)});
        o.add<eng::Image>();
        return o;
    }
    // An older-layout placeholder: root at (100, 200), picture at (110, 210), footer below it.
    eng::Object& Older() {
        // Has no PictureMask, so that the status test can see the manager create the cover itself.
        auto& root = Box("Feed", nullptr, 100, 200, 200, 160);
        auto& picture = Box("PictureRect", &root, 110, 210, 180, 100, 100, 200, 160);
        auto& caption = *eng::Object::create("Caption", &picture).get();
        caption.add<eng::RectTransform>();
        caption.add<eng::Text>();
        Box("FooterRect", &root, 100, 320, 200, 40, 100, 200, 160);
        Box("SnowflakeImg", &root, 180, 260, 40, 40, 100, 200, 160);
        // A frame passes before the corners are measured, so the layout is in place.
        player.frame();
        return root;
    }
    // A newer-layout placeholder: the same areas reached through outlets.
    eng::Object& Newer() {
        auto& root = Box("FeedNew", nullptr, 100, 200, 200, 160);
        auto& outlets = root.add<gf::UIOutlet>();
        auto part = [&](const char* name, float x, float y, float w, float h) {
            auto& o = Box(name, &root, x, y, w, h, 100, 200, 160);
            // The outlet name is what the newer show looks up. The parts are also children of the
            // root under the same names, which lets Part and the older show find them too.
            outlets.outletInfos.push_back({name, "", eng::Ref<eng::Object>(&o), {}});
        };
        part("PictureRect", 110, 210, 180, 100);
        part("PictureMask", 110, 210, 180, 100);
        part("FooterRect", 100, 320, 200, 40);
        part("SnowflakeImg", 180, 260, 40, 40);
        part("afterAd", 100, 360, 200, 20);
        player.frame();
        return root;
    }
    void Status(int s) { device->patchProfile({{"values", {{"getAdsStatusStatic", s}}}}); }
    // Follows a path of child names. "PictureRect/PictureMask" is cut at index 11: the first round
    // finds the picture, the second its cover. A missing step ends the walk with null. Among
    // children of the same name the last one is taken.
    static eng::Object* Part(eng::Object& root, std::string_view path) {
        eng::Object* o = &root;
        std::size_t at = 0;
        while (o && at <= path.size()) {
            auto slash = path.find('/', at);
            auto name = path.substr(at, slash == std::string_view::npos ? path.npos : slash - at);
            eng::Object* next = nullptr;
            for (auto& c : o->children())
                if (c->name() == name) next = c.get();
            o = next;
            if (slash == std::string_view::npos) break;
            at = slash + 1;
        }
        return o;
    }
    // Looks at the Image component, because the older layout hides its picture and footer by
    // disabling the image and leaves the object active. The newer layout switches activeSelf
    // instead.
    static bool Drawn(eng::Object* o) { return o && o->get<eng::Image>()->enabled(); }
    const std::vector<plat::FeedWidget>& Widgets() { return plat::FeedWidgets::of(player).all(); }
    sdk::AdsManager& Ads() { return *ads; }

    eng::Renderer& renderer;
    eng::Ref<eng::Object> canvas;
    LogCapture log;
};

TEST_F(FeedAdsTest, AreasGoToTheDeviceInTopLeftPixelsWithThePictureRelativeToTheRoot) {
    auto& root = Older();
    // Nine numbers make three colours; the first and the last triple are checked below as title
    // and action colour.
    Ads().SetInformationFlowUIColor(10, 20, 30, 40, 50, 60, 70, 80, 90);
    const int id = Ads().ShowInformationFlow(root.get<eng::RectTransform>());
    ASSERT_GT(id, 0);
    EXPECT_EQ(Ads().currInformationFlowId, id);
    ASSERT_EQ(Widgets().size(), 1u);
    const auto& w = Widgets()[0];
    EXPECT_EQ(w.root, (std::array<int, 4>{100, 200, 200, 160}));
    // Relative to the root: 110 - 100 and 210 - 200 give 10 and 10. The footer likewise becomes 0
    // and 320 - 200 = 120, while the root keeps its screen position.
    EXPECT_EQ(w.picture, (std::array<int, 4>{10, 10, 180, 100}));
    EXPECT_EQ(w.footer, (std::array<int, 4>{0, 120, 200, 40}));
    EXPECT_EQ(w.titleColor, (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(w.actionColor, (std::array<int, 3>{70, 80, 90}));
    EXPECT_EQ(w.scene, 2);
    EXPECT_EQ(w.feedId, 99);
}

TEST_F(FeedAdsTest, OlderLayoutFollowsTheStatusTable) {
    // Status 0 is the one that requests nothing. The caption is the text's alpha: it is visible at
    // status 3 only, and even an unknown status hides it.
    struct Case {
        int status;
        bool picture, cover, footer;
        float caption;
        bool requested;
    } cases[] = {
        {0, true, false, false, 0, false}, {1, false, true, false, 0, true},
        {2, false, true, true, 0, true},   {3, true, false, true, 1, true},
        {7, true, true, true, 0, true},  // unknown: parts left as they were
    };
    auto& root = Older();
    for (const auto& c : cases) {
        Status(c.status);
        auto* picture = Part(root, "PictureRect");
        // Unknown statuses leave the parts: start them all on.
        picture->get<eng::Image>()->setEnabled(true);
        Part(root, "FooterRect")->get<eng::Image>()->setEnabled(true);
        // The cover does not exist before the first show, hence the test for null; later cases
        // reuse the one made then.
        if (auto* cover = Part(root, "PictureRect/PictureMask")) cover->setActive(true);
        // Widgets of earlier cases stay on the device, so just the difference tells whether this
        // case requested one.
        const std::size_t before = Widgets().size();
        const int id = Ads().ShowInformationFlow(root.get<eng::RectTransform>());
        EXPECT_EQ(id > 0, c.requested) << c.status;
        EXPECT_EQ(Widgets().size() - before, c.requested ? 1u : 0u) << c.status;
        EXPECT_EQ(Drawn(picture), c.picture) << c.status;
        ASSERT_TRUE(Part(root, "PictureRect/PictureMask")) << "the cover is made when missing";
        EXPECT_EQ(Part(root, "PictureRect/PictureMask")->activeSelf(), c.cover) << c.status;
        EXPECT_EQ(Drawn(Part(root, "FooterRect")), c.footer) << c.status;
        EXPECT_EQ(Part(root, "PictureRect/Caption")->get<eng::Text>()->color().a, c.caption)
            << c.status;
        EXPECT_FALSE(Part(root, "SnowflakeImg")->activeSelf());
        EXPECT_TRUE(log.has("Ads:信息流状态=====" + std::to_string(c.status)));
    }
}

TEST_F(FeedAdsTest, NewerLayoutFollowsTheStatusTable) {
    // Status 9 stands for an unknown value: picture, cover and footer keep the state the loop gave
    // them, but afterAd is switched off, since it belongs to status 3 alone.
    struct Case {
        int status;
        bool picture, cover, footer, afterAd;
    } cases[] = {
        {0, true, false, false, false}, {1, false, true, false, false},
        {2, false, true, true, false},  {3, true, false, true, true},
        {9, true, true, true, false},
    };
    auto& root = Newer();
    for (const auto& c : cases) {
        Status(c.status);
        // The same root serves all cases. Turning every part on first makes an expected false
        // prove that this show hid it.
        for (auto* name : {"PictureRect", "PictureMask", "FooterRect", "afterAd"})
            Part(root, name)->setActive(true);
        const int id = Ads().ShowInformationFlowNew(root.get<eng::RectTransform>(), 5);
        EXPECT_EQ(id > 0, c.status != 0) << c.status;
        EXPECT_EQ(Part(root, "PictureRect")->activeSelf(), c.picture) << c.status;
        EXPECT_EQ(Part(root, "PictureMask")->activeSelf(), c.cover) << c.status;
        EXPECT_EQ(Part(root, "FooterRect")->activeSelf(), c.footer) << c.status;
        EXPECT_EQ(Part(root, "afterAd")->activeSelf(), c.afterAd) << c.status;
        EXPECT_FALSE(Part(root, "SnowflakeImg")->activeSelf());
    }
    EXPECT_EQ(Widgets().back().scene, 5);
}

TEST_F(FeedAdsTest, ARootLackingItsPartsRequestsNothing) {
    auto& bare = Box("Bare", nullptr, 0, 0, 100, 100);
    // The outlet component is present but empty, so the newer show fails on the missing parts and
    // not on the missing component.
    bare.add<gf::UIOutlet>();
    EXPECT_EQ(Ads().ShowInformationFlow(bare.get<eng::RectTransform>()), -1);
    EXPECT_EQ(Ads().ShowInformationFlowNew(bare.get<eng::RectTransform>(), 2), -1);
    EXPECT_TRUE(Widgets().empty());
    // The parts are checked before the device is involved: not even the status is asked for.
    EXPECT_TRUE(sent({"getAdsStatusStatic", "showAdsStatic"}).empty());
    EXPECT_TRUE(log.has("Ads:信息流节点[Bare]缺少[PictureRect, FooterRect]"));
}

TEST_F(FeedAdsTest, RemovalTakesTheWidgetOnScreenWhateverTheId) {
    auto& root = Older();
    Ads().ShowInformationFlow(root.get<eng::RectTransform>());
    const int second = Ads().ShowInformationFlow(root.get<eng::RectTransform>());
    ASSERT_EQ(second, 2);
    // A negative id is ignored and leaves widget and current id alone.
    Ads().RemoveInformationFlow(-1);
    EXPECT_EQ(Ads().currInformationFlowId, 2);
    EXPECT_EQ(Widgets().size(), 2u);
    // No widget has id 5, yet the current one, 2, is removed. The id only has to be non-negative;
    // which widget goes is decided by currInformationFlowId, so widget 1 remains.
    Ads().RemoveInformationFlow(5);
    EXPECT_EQ(Ads().currInformationFlowId, -1);
    ASSERT_EQ(Widgets().size(), 1u);
    EXPECT_EQ(Widgets()[0].index, 1);
    EXPECT_TRUE(log.has("Ads:InformationFlow====移除信息流[2]"));
}

TEST_F(FeedAdsTest, BigAdAnswerRestoresThePlaceholderOnlyWhenItEnded) {
    struct Case {
        int result;
        bool widgetRemoved;
    } cases[] = {{2, false}, {3, true}};  // 2: only the loading indicator goes
    for (const auto& c : cases) {
        auto& root = Older();
        // Status 2 hides the picture and shows the cover, which gives the restore step something
        // visible to undo.
        Status(2);
        Ads().ShowInformationFlow(root.get<eng::RectTransform>());
        // The show has just hidden the loading indicator, so it is turned on again to see whether
        // the answer hides it.
        Part(root, "SnowflakeImg")->setActive(true);
        device->patchProfile({{"ads", {{"bigAdsResult", c.result}}}});
        Ads().RequestGameOverBigAdsStatic();
        // The answer comes back through the device, so frames have to pass before the checks.
        runFor(0.3);
        // Result 2 hides the indicator and keeps widget and cover. Result 3 removes the widget,
        // draws the picture again, hides the cover and leaves the indicator on.
        EXPECT_EQ(Part(root, "SnowflakeImg")->activeSelf(), c.widgetRemoved) << c.result;
        EXPECT_EQ(Widgets().empty(), c.widgetRemoved) << c.result;
        EXPECT_EQ(Drawn(Part(root, "PictureRect")), c.widgetRemoved) << c.result;
        EXPECT_EQ(Part(root, "PictureRect/PictureMask")->activeSelf(), !c.widgetRemoved);
        EXPECT_GT(Ads().currInformationFlowId, 0) << "the id is kept";
        // The kept id would carry over into the next case. Removing here clears it, together with
        // the widget that result 2 left behind; the root goes too, because each case builds its
        // own.
        Ads().RemoveInformationFlow(0);
        eng::destroy(&root);
    }
    // With no current ad, the answer is handed straight to the callback; it must log and give up.
    Ads().currInformationFlowId = -1;
    Ads().requestGameOverBigAdsCallback(R"({"result":"3"})");
    EXPECT_TRUE(log.has("Ads:请求移除信息流失败，信息流ID为小于0"));
}

TEST_F(FeedAdsTest, ScreenSizeChangeLaysTheAdOutAgainAfterAFifthOfASecond) {
    Ads().NotifyScreenSizeChanged();
    EXPECT_TRUE(log.has("信息流还没有显示，不用处理分辨率变化导致信息流错位问题"));
    auto& root = Newer();
    const int first = Ads().ShowInformationFlowNew(root.get<eng::RectTransform>(), 4);
    Ads().NotifyScreenSizeChanged();
    // At 0.1 s the relayout is still pending and the old id stands; the next 0.15 s carry the
    // clock past 0.2 s.
    runFor(0.1);
    EXPECT_EQ(Ads().currInformationFlowId, first);
    runFor(0.15);
    EXPECT_TRUE(log.has(
        "屏幕分辨率发生变化,关闭信息流。重新打开一次 Screen.height[800] Screen.width[400]"));
    // Removed, then shown again through the older layout's show (the parts carry its names).
    EXPECT_FALSE(Ads().isUseNewInfoFlow);
    // One widget, not two: the old one was removed before the new one was shown. Its scene is 2
    // instead of the requested 4, because the older show takes no scene argument.
    ASSERT_EQ(Widgets().size(), 1u);
    EXPECT_EQ(Widgets()[0].index, first + 1);
    EXPECT_EQ(Widgets()[0].scene, 2);
    EXPECT_EQ(Ads().currInformationFlowId, first + 1);
}

TEST_F(FeedAdsTest, ThePlayerSeesTheSimulatedAdOverThePlaceholder) {
    eng::gui::startGui(player);
    plat::AdOverlay::install(player);
    auto& root = Older();
    Ads().SetInformationFlowUIColor(40, 40, 40, 240, 120, 40, 255, 255, 255);
    Ads().ShowInformationFlow(root.get<eng::RectTransform>());
    runFor(0.1);
    // Inside the picture area: the simulated ad's picture colour, not the placeholder's white.
    const eng::Color inside = renderer.pixel(115, 215);
    // Column 0 lies left of the root, which spans x from 100 to 300, so the clear colour must
    // remain there.
    EXPECT_EQ(renderer.pixel(0, 400), (eng::Color{1, 1, 1, 1})) << "nothing around the ad";
    // The point (115, 215) is 5 pixels inside the picture's corner at (110, 210). White would have
    // red at 1, so a low red with a high blue can only come from the ad.
    EXPECT_LT(inside.r, 0.7f);
    EXPECT_GT(inside.b, 0.7f);
    const auto file =
        std::filesystem::path(GF_BUILD_DIR) / "screenshots" / "sdk_services" / "feed_ad.png";
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    EXPECT_TRUE(renderer.saveScreenshot(file, &error)) << error;
    Ads().RemoveInformationFlow(0);
    // Frames are needed for the overlay to be drawn without the widget before the pixel is read
    // again.
    runFor(0.1);
    EXPECT_EQ(renderer.pixel(115, 215), (eng::Color{1, 1, 1, 1}));
}

}  // namespace
