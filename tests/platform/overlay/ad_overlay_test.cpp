#include <gtest/gtest.h>

#include <filesystem>

#include "engine/bridge/bridge.h"
#include "engine/core/core.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "platform/device/ad_screen.h"
#include "platform/device/device.h"
#include "platform/overlay/ad_overlay.h"

namespace fs = std::filesystem;

namespace {

struct Answers : eng::Component {
    ENG_COMPONENT(Answers)
public:
    std::vector<std::string> got;
    void awake() override {
        onMessage("afterVideo", [this](const std::string& json) { got.push_back(json); });
    }
};

constexpr int kW = 360, kH = 640;

class AdOverlayTest : public ::testing::Test {
protected:
    AdOverlayTest() {
        eng::log::setConsole(false);
        answers_ = &eng::Object::create(plat::Device::kAnswerObject)->add<Answers>();
        plat::Device::install(player_);
        overlay_ = &plat::AdOverlay::install(player_);
        runFrames(4);
    }
    ~AdOverlayTest() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            player_.setNextFrameTime(0.05);
            player_.frame();
        }
    }
    plat::AdScreen& screen() { return plat::AdScreen::of(player_); }
    eng::Vec2 closePoint() const {
        eng::Rect r = overlay_->closeButton();
        return {r.x + r.width / 2, kH - (r.y + r.height / 2)};
    }

    fs::path dir_ = fs::temp_directory_path() / ("ad_overlay_test_" + std::to_string(::getpid()));
    eng::Player player_{{.headless = true, .persistentDir = dir_, .logToFile = false}};
    eng::Renderer& renderer_ = eng::startRenderer(
        player_, {.headless = true, .width = kW, .height = kH, .clearColor = {1, 1, 1, 1}});
    eng::Input& input_ = eng::startInput(player_);
    eng::gui::Gui& gui_ = eng::gui::startGui(player_);
    Answers* answers_ = nullptr;
    plat::AdOverlay* overlay_ = nullptr;
};

TEST_F(AdOverlayTest, AVideoCoversTheScreenAndKeepsTheGameFromTaps) {
    EXPECT_EQ(renderer_.pixel(5, kH - 5), (eng::Color{1, 1, 1, 1}));
    eng::bridge::CallStatic<void>("com.quorvel.ad.AdsManagerTemplate", "showVideoStatic", 1);
    runFrames(2);
    // Dark over the whole screen, a close button drawn top right.
    eng::Color corner = renderer_.pixel(5, kH - 5);
    EXPECT_LT(corner.r, 0.1f);
    bool closeDrawn = false;
    for (auto& r : gui_.records()) closeDrawn |= r.kind == "button" && r.style == "adClose";
    EXPECT_TRUE(closeDrawn);

    input_.script().tap({kW / 2.f, 100});
    for (int i = 0; i < 3; ++i) {
        runFrames(1);
        EXPECT_EQ(input_.touchCount(), 0);
    }
    // Left alone, it ends after its seconds and the device answers.
    runFrames(60);
    EXPECT_EQ(screen().current(), nullptr);
    EXPECT_EQ(answers_->got, std::vector<std::string>{R"({"result":"0","videoFlag":"1"})"});
    runFrames(2);
    EXPECT_EQ(renderer_.pixel(5, kH - 5), (eng::Color{1, 1, 1, 1}));
    input_.script().tap({kW / 2.f, 100});
    runFrames(1);
    EXPECT_EQ(input_.touchCount(), 1);  // the game has its taps back
}

TEST_F(AdOverlayTest, TheCloseButtonEndsTheShowAtOnceAndTheAnswerFollows) {
    eng::bridge::CallStatic<void>("com.quorvel.ad.AdsManagerTemplate", "showVideoStatic", 2);
    runFrames(2);
    input_.script().tap(closePoint());
    runFrames(4);  // 0.2 s of a 3 s show
    EXPECT_EQ(screen().current(), nullptr);
    EXPECT_EQ(answers_->got, std::vector<std::string>{R"({"result":"0","videoFlag":"2"})"});
}

}  // namespace
