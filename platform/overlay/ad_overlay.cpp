#include "platform/overlay/ad_overlay.h"

#include <cmath>
#include <string>

#include "engine/core/player.h"
#include "platform/device/ad_screen.h"
#include "platform/device/feed_widgets.h"

namespace plat {

namespace gui = eng::gui;

namespace {

eng::Color hue(float t) {
    auto ch = [&](float phase) { return 0.35f + 0.3f * std::sin(t * 1.7f + phase); };
    return {ch(0), ch(2.1f), ch(4.2f), 1};
}

}  // namespace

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
    close_.name = "adClose";
    close_.background = eng::Color{0.25f, 0.25f, 0.28f, 0.95f};
    close_.activeBackground = eng::Color{0.5f, 0.5f, 0.55f, 1};
    close_.alignment = eng::TextAnchor::MiddleCenter;
    close_.fontSize = 32;
    if (gui::Gui* g = player_.get<gui::Gui>()) pass_ = g->addPass([this] { draw(); }, 1000);
}

AdOverlay::~AdOverlay() = default;

AdOverlay& AdOverlay::install(eng::Player& player) {
    if (AdOverlay* o = player.get<AdOverlay>()) return *o;
    return player.set(std::make_shared<AdOverlay>(player));
}

eng::Rect AdOverlay::closeButton() const {
    float w = static_cast<float>(player_.app().screen().width);
    float side = std::max(48.f, w * 0.1f);
    return {w - side - 16, 16, side, side};
}

void AdOverlay::draw() {
    feeds_.draw(FeedWidgets::of(player_));
    const AdShow* show = screen_.current();
    if (!show) return;
    float w = static_cast<float>(player_.app().screen().width);
    float h = static_cast<float>(player_.app().screen().height);
    double total = std::max(1e-6, show->endsAt - show->startedAt);
    double left = screen_.remaining();
    auto t = static_cast<float>(player_.time().unscaledTime);
    bool video = show->kind == AdKind::RewardedVideo;

    gui::beginArea({0, 0, w, h}, &dim_);
    float vw = w * 0.86f, vh = vw * 9 / 16;
    float vx = (w - vw) / 2, vy = (h - vh) / 2;
    gui::label({vx, vy - 80, vw, 60}, video ? "模拟激励视频" : "模拟插屏广告", &title_);
    video_.background = hue(t);
    gui::box({vx, vy, vw, vh}, "▶", &video_);
    bar_.fixedWidth = 0;
    gui::box({vx, vy + vh + 12, static_cast<float>(vw * (1 - left / total)), 10}, "", &bar_);
    std::string countdown = video ? "看完可得奖励 · 还剩 " : "广告 · 还剩 ";
    countdown += std::to_string(static_cast<int>(std::ceil(left - 1e-6))) + " 秒";
    gui::label({vx, vy + vh + 36, vw, 40}, countdown, &title_);
    if (gui::button(closeButton(), "×", &close_)) screen_.close();
    gui::endArea();
}

}  // namespace plat
