/*
 * Draws the phone's own screens over the game from a single GUI pass: feed ads first, then the
 * full-screen advert, then the exit dialog, each lying over the one before. The overlay keeps only
 * styles and no state of a show or dialog. Every draw asks FeedWidgets, AdScreen and ExitDialog
 * what is up at that moment, and a pressed button calls straight back into AdScreen or ExitDialog.
 * What the player sees therefore follows those objects without any notification.
 */
#include "platform/overlay/ad_overlay.h"

#include <cmath>
#include <string>

#include "engine/core/player.h"
#include "platform/device/ad_screen.h"
#include "platform/device/device.h"
#include "platform/device/device_language.h"
#include "platform/device/exit_dialog.h"
#include "platform/device/feed_widgets.h"

namespace plat {

namespace gui = eng::gui;

namespace {

// A slowly changing colour for the pretend video. Each channel swings between 0.05 and 0.65, about
// a third of a turn apart, and repeats after roughly 3.7 units of t. At t = 0 it is about (0.35,
// 0.61, 0.09).
eng::Color hue(float t) {
    auto ch = [&](float phase) { return 0.35f + 0.3f * std::sin(t * 1.7f + phase); };
    return {ch(0), ch(2.1f), ch(4.2f), 1};
}

}  // namespace

// Styles are set up once here and handed to the GUI by pointer while drawing; drawShow changes
// only the video's colour and the bar's fixed width.
AdOverlay::AdOverlay(eng::Player& player) : player_(player), screen_(AdScreen::of(player)) {
    dim_.name = "adScreen";
    dim_.background = eng::Color{0.02f, 0.02f, 0.04f, 0.97f};
    video_.name = "adVideo";
    video_.alignment = eng::TextAnchor::MiddleCenter;
    video_.fontSize = 64;
    bar_.name = "adProgress";
    bar_.background = eng::Color{0.95f, 0.75f, 0.2f, 1};
    title_.name = "adTitle";
    title_.alignment = eng::TextAnchor::MiddleCenter;
    title_.fontSize = 28;
    shade_.name = "exitShade";
    shade_.background = eng::Color{0, 0, 0, 0.55f};
    close_.name = "adClose";
    close_.background = eng::Color{0.25f, 0.25f, 0.28f, 0.95f};
    close_.activeBackground = eng::Color{0.5f, 0.5f, 0.55f, 1};
    close_.alignment = eng::TextAnchor::MiddleCenter;
    close_.fontSize = 32;
    dialog_.name = "exitDialog";
    dialog_.background = eng::Color{0.96f, 0.96f, 0.97f, 1};
    dialogText_.name = "exitDialogText";
    dialogText_.textColor = eng::Color{0.1f, 0.1f, 0.12f, 1};
    dialogText_.alignment = eng::TextAnchor::MiddleCenter;
    dialogText_.fontSize = 30;
    dialogButton_.name = "exitDialogButton";
    dialogButton_.textColor = eng::Color{0.1f, 0.35f, 0.85f, 1};
    dialogButton_.background = eng::Color{0.9f, 0.9f, 0.92f, 1};
    dialogButton_.activeBackground = eng::Color{0.78f, 0.78f, 0.82f, 1};
    dialogButton_.alignment = eng::TextAnchor::MiddleCenter;
    dialogButton_.fontSize = 30;
    // The pass calls back through this, so the overlay must stay at one address for as long as
    // pass_ lives; the class cannot be copied.
    if (gui::Gui* g = player_.get<gui::Gui>()) pass_ = g->addPass([this] { draw(); }, 1000);
}

AdOverlay::~AdOverlay() = default;

// A second overlay would add a second pass and draw everything twice, so an existing one is
// returned. The GUI must be there before the first call: the constructor is the one place that
// adds the pass.
AdOverlay& AdOverlay::install(eng::Player& player) {
    if (AdOverlay* o = player.get<AdOverlay>()) return *o;
    return player.set(std::make_shared<AdOverlay>(player));
}

eng::Rect AdOverlay::closeButton() const {
    float w = static_cast<float>(player_.app().screen().width);
    // A tenth of the width, but at least 48 so it stays easy to hit. A screen 1080 wide gives a
    // side of 108 at x = 956; one 400 wide gives 48 at x = 336.
    float side = std::max(48.f, w * 0.1f);
    return {w - side - 16, 16, side, side};
}

// Falls back to English when the player has no device.
DeviceLanguage AdOverlay::language() const {
    const Device* device = Device::of(player_);
    return device ? deviceLanguage(device->profile()) : DeviceLanguage::En;
}

// Centres the panel and splits its width into two equal buttons with gaps of 24. On 1080 x 1920
// the panel is 640 wide at (220, 810); each button is (640 - 72) / 2 = 284 wide at y = 1006,
// cancel at x = 244 and confirm at x = 552.
AdOverlay::DialogLayout AdOverlay::exitDialogLayout() const {
    float w = static_cast<float>(player_.app().screen().width);
    float h = static_cast<float>(player_.app().screen().height);
    float dw = std::min(w * 0.84f, 640.f), dh = 300;
    eng::Rect panel{(w - dw) / 2, (h - dh) / 2, dw, dh};
    float bw = (dw - 3 * 24) / 2, by = panel.y + dh - 24 - 80;
    return {panel, {panel.x + 24, by, bw, 80}, {panel.x + 48 + bw, by, bw, 80}};
}

void AdOverlay::draw() {
    feeds_.draw(FeedWidgets::of(player_));
    drawShow();
    drawExitDialog();
}

void AdOverlay::drawExitDialog() {
    ExitDialog& dialog = ExitDialog::of(player_);
    if (!dialog.isOpen()) return;
    const DeviceLanguage lang = language();
    float w = static_cast<float>(player_.app().screen().width);
    float h = static_cast<float>(player_.app().screen().height);
    const DialogLayout at = exitDialogLayout();
    // The whole screen: the game underneath takes no press while the phone asks.
    gui::beginArea({0, 0, w, h}, &shade_);
    gui::box(at.panel, "", &dialog_);
    gui::label({at.panel.x, at.panel.y + 24, at.panel.width, 50},
               deviceText(lang, DeviceText::ExitTitle), &dialogText_);
    gui::label({at.panel.x, at.panel.y + 84, at.panel.width, 60},
               deviceText(lang, DeviceText::ExitMessage), &dialogText_);
    // When cancel is pressed, the confirm button is not even tried in that pass, so one press
    // gives one answer. Neither branch returns early, because the area must still be ended.
    if (gui::button(at.cancel, deviceText(lang, DeviceText::ExitCancel), &dialogButton_))
        dialog.cancel();
    else if (gui::button(at.confirm, deviceText(lang, DeviceText::ExitConfirm), &dialogButton_))
        dialog.confirm();
    gui::endArea();
}

void AdOverlay::drawShow() {
    const AdShow* show = screen_.current();
    if (!show) return;
    const DeviceLanguage lang = language();
    float w = static_cast<float>(player_.app().screen().width);
    float h = static_cast<float>(player_.app().screen().height);
    // The lower bound keeps the division for the progress bar valid when a show has no length.
    double total = std::max(1e-6, show->endsAt - show->startedAt);
    double left = screen_.remaining();
    auto t = static_cast<float>(player_.time().unscaledTime);
    bool video = show->kind == AdKind::RewardedVideo;

    gui::beginArea({0, 0, w, h}, &dim_);
    // A 16:9 picture, 86% of the screen's width: 1080 gives about 929 x 522.
    float vw = w * 0.86f, vh = vw * 9 / 16;
    float vx = (w - vw) / 2, vy = (h - vh) / 2;
    gui::label({vx, vy - 80, vw, 60},
               deviceText(lang, video ? DeviceText::RewardedVideo : DeviceText::Interstitial),
               &title_);
    video_.background = hue(t);
    gui::box({vx, vy, vw, vh}, "▶", &video_);
    bar_.fixedWidth = 0;
    // The bar grows with the time already shown: with 12 of 30 seconds left it is 1 - 0.4 = 0.6 of
    // the video's width.
    gui::box({vx, vy + vh + 12, static_cast<float>(vw * (1 - left / total)), 10}, "", &bar_);
    std::string countdown =
        deviceText(lang, video ? DeviceText::VideoCountdown : DeviceText::AdCountdown);
    // Rounds up, so 4.2 seconds left reads 5 and the count reaches 0 only at the end. The tiny
    // subtraction keeps a hair over 5 from showing as 6.
    countdown += std::to_string(static_cast<int>(std::ceil(left - 1e-6)));
    countdown += deviceText(lang, DeviceText::Seconds);
    gui::label({vx, vy + vh + 36, vw, 40}, countdown, &title_);
    // Closing may end the show that the pointer refers to, so show is not read after this line.
    if (gui::button(closeButton(), "×", &close_)) screen_.close();
    gui::endArea();
}

}  // namespace plat
