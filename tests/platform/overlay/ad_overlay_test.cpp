/*
 * Runs a headless player with the device layer and the ad overlay installed, and checks what is
 * drawn, who gets the taps and what the game is told while an ad or the exit dialog is up. A test
 * makes the bridge call the game would make, advances time with runFrames, then reads the outputs:
 * renderer pixels, GUI records, the input's touch count and the messages kept by Answers. Taps are
 * scripted on the input and play out in the frames run afterwards, so each tap needs a runFrames
 * before its effect is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/bridge/bridge.h"
#include "engine/core/core.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "platform/device/ad_screen.h"
#include "platform/device/device.h"
#include "platform/device/exit_dialog.h"
#include "platform/overlay/ad_overlay.h"

namespace fs = std::filesystem;

namespace {

// Plays the game's side of the ad exchange: it keeps the raw JSON of each "afterVideo" message in
// order of arrival, so a test can compare both the text and the number of answers.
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
        // The answer object carries the name the device layer publishes for it and is created
        // before any ad is shown, so no answer can come before its listener.
        answers_ = &eng::Object::create(plat::Device::kAnswerObject)->add<Answers>();
        plat::Device::install(player_);
        overlay_ = &plat::AdOverlay::install(player_);
        runFrames(4);
    }
    ~AdOverlayTest() override {
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the whole test process.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // Game time advances by a fixed 0.05 s per frame, whatever the machine's speed, so
            // frame counts convert directly to seconds: 60 frames are 3 s.
            player_.setNextFrameTime(0.05);
            player_.frame();
        }
    }
    plat::AdScreen& screen() { return plat::AdScreen::of(player_); }
    // The input's point (from the bottom edge) at the centre of a GUI rect (from the top).
    static eng::Vec2 pointOf(const eng::Rect& r) {
        // GUI y grows downwards and input y upwards, hence the flip: a rect with y 20 and height
        // 40 has its centre 40 below the top, which is input y 640 - 40 = 600.
        return {r.x + r.width / 2, kH - (r.y + r.height / 2)};
    }
    eng::Vec2 closePoint() const { return pointOf(overlay_->closeButton()); }
    // The texts the overlay drew in the last frame.
    std::vector<std::string> drawnTexts() const {
        std::vector<std::string> out;
        for (auto& r : gui_.records())
            if (!r.text.empty()) out.push_back(r.text);
        return out;
    }
    static bool anyChinese(const std::vector<std::string>& texts) {
        // Bytes are read as unsigned char because plain char may be signed, which would make them
        // negative here. 茶 starts with 0xE8 and matches; UTF-8 continuation bytes stop at 0xBF and
        // cannot.
        for (const auto& t : texts)
            for (unsigned char c : t)
                if (c >= 0xE3 && c <= 0xE9) return true;  // lead bytes of CJK ideographs
        return false;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& what) {
        for (const auto& t : texts)
            if (t.find(what) != std::string::npos) return true;
        return false;
    }

    // Members are initialised in declaration order: dir_ has to precede player_, which takes it as
    // its storage directory, and player_ has to precede the three parts started on it. The process
    // id keeps test processes running at the same time apart.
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
    // Records of the whole frame are scanned and the result accumulated, since the button's place
    // among them does not matter.
    for (auto& r : gui_.records()) closeDrawn |= r.kind == "button" && r.style == "adClose";
    EXPECT_TRUE(closeDrawn);

    input_.script().tap({kW / 2.f, 100});
    // Every frame after the tap is checked, not just the last, because a touch that leaked through
    // for a single frame would be gone again by the end.
    for (int i = 0; i < 3; ++i) {
        runFrames(1);
        EXPECT_EQ(input_.touchCount(), 0);
    }
    // Left alone, it ends after its seconds and the device answers.
    runFrames(60);
    EXPECT_EQ(screen().current(), nullptr);
    // The 1 given to showVideoStatic comes back as the text "1" in videoFlag. Comparing the whole
    // list also proves that exactly one answer was sent.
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
    // Closing early gives the same result "0" as a show that ran its full time; just the flag
    // differs.
    EXPECT_EQ(answers_->got, std::vector<std::string>{R"({"result":"0","videoFlag":"2"})"});
}

// The phone's own exit confirmation: up until answered, over the game and taking its taps;
// cancel goes back to the game, confirm quits.
TEST_F(AdOverlayTest, TheExitDialogWaitsForItsAnswer) {
    eng::bridge::CallStatic<void>("com.common.game.GameActHelper", "showExitDialog");
    // 30 frames are 1.5 s without an answer, long enough to show that the dialog neither closes
    // nor quits by itself.
    runFrames(30);
    auto& dialog = plat::ExitDialog::of(player_);
    ASSERT_TRUE(dialog.isOpen());
    EXPECT_FALSE(player_.app().quitRequested());
    EXPECT_TRUE(has(drawnTexts(), "Quit game")) << "the test phone speaks English";
    EXPECT_FALSE(anyChinese(drawnTexts()));
    input_.script().tap({kW / 2.f, 20});
    runFrames(2);
    EXPECT_EQ(input_.touchCount(), 0) << "the game under the dialog took a tap";

    // The layout is read while the dialog is up, and its confirm rect is used again for the second
    // showing, so the test relies on the dialog opening in the same place both times.
    const auto at = overlay_->exitDialogLayout();
    input_.script().tap(pointOf(at.cancel));
    runFrames(3);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_FALSE(player_.app().quitRequested());
    EXPECT_FALSE(has(drawnTexts(), "Quit game"));

    eng::bridge::CallStatic<void>("com.common.game.GameActHelper", "showExitDialog");
    runFrames(2);
    input_.script().tap(pointOf(at.confirm));
    runFrames(3);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_TRUE(player_.app().quitRequested());
}

// The phone's screens speak the language the phone reports to the game.
TEST_F(AdOverlayTest, ThePhonesScreensSpeakItsLanguage) {
    struct Case {
        int locale;
        const char *video, *exit, *cancel;
    } cases[] = {{0, "Simulated rewarded video", "Quit game", "Cancel"},
                 {1, "模拟激励视频", "退出游戏", "取消"},
                 {2, "模擬激勵影片", "退出遊戲", "取消"}};
    auto* device = plat::Device::of(player_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // The locale is changed on a running device, so the overlay has to pick the new language
        // up for the next screen instead of keeping the one it started with.
        device->patchProfile({{"values", {{"getLocaleLanguageCode", c.locale}}}});
        eng::bridge::CallStatic<void>("com.quorvel.ad.AdsManagerTemplate", "showVideoStatic", 1);
        runFrames(2);
        EXPECT_TRUE(has(drawnTexts(), c.video));
        // Works in both directions: locale 0 must draw no Chinese text at all, the other two must
        // draw some.
        EXPECT_EQ(anyChinese(drawnTexts()), c.locale != 0);
        // The video is closed before the dialog opens, so the texts read next come from the dialog
        // alone.
        screen().close();
        eng::bridge::CallStatic<void>("com.common.game.GameActHelper", "showExitDialog");
        runFrames(2);
        EXPECT_TRUE(has(drawnTexts(), c.exit));
        EXPECT_TRUE(has(drawnTexts(), c.cancel));
        EXPECT_EQ(anyChinese(drawnTexts()), c.locale != 0);
        // Cancelling and running two frames leaves nothing open when the next locale's turn comes.
        plat::ExitDialog::of(player_).cancel();
        runFrames(2);
    }
}

}  // namespace
