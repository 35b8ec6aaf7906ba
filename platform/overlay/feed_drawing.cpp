/*
 * Draws each visible feed widget as a panel with a picture, a title and an action button. The
 * constructor sets the fixed looks; draw then writes the widget's own colours and font size into
 * the shared title and action styles just before using them. No widget is remembered between
 * draws, so one that is gone from the list is simply not drawn again.
 */
#include "platform/overlay/feed_drawing.h"

#include <algorithm>
#include <array>

#include "platform/device/feed_widgets.h"

namespace plat {

namespace gui = eng::gui;

namespace {

// Channels from 0 to 255 become 0 to 1, always opaque.
eng::Color rgb(const std::array<int, 3>& c) {
    return {c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, 1};
}

// The four numbers are x, y, width and height.
eng::Rect rectOf(const std::array<int, 4>& r) {
    return {static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2]),
            static_cast<float>(r[3])};
}

}  // namespace

FeedDrawing::FeedDrawing() {
    panel_.name = "feedAd";
    panel_.background = eng::Color{0.97f, 0.96f, 0.93f, 1};
    panel_.border = 2;
    picture_.name = "feedAdPicture";
    picture_.background = eng::Color{0.55f, 0.72f, 0.86f, 1};
    picture_.alignment = eng::TextAnchor::MiddleCenter;
    picture_.fontSize = 30;
    title_.name = "feedAdTitle";
    title_.alignment = eng::TextAnchor::MiddleLeft;
    title_.fontSize = 26;
    action_.name = "feedAdAction";
    action_.alignment = eng::TextAnchor::MiddleCenter;
    action_.fontSize = 24;
}

void FeedDrawing::draw(const FeedWidgets& widgets) {
    for (const FeedWidget& w : widgets.all()) {
        // Skipped before its area begins, so a hidden ad takes no presses either.
        if (!w.visible) continue;
        // One area per widget, so that only the ad itself takes presses (as the native widget
        // would); the picture and footer rectangles are relative to it already.
        gui::beginArea(rectOf(w.root), &panel_);
        gui::box(rectOf(w.picture), "模拟信息流广告", &picture_);
        const eng::Rect footer = rectOf(w.footer);
        // Text follows the footer's height within 10 to 28: a height of 40 gives 18, 100 gives 28.
        const int font = std::clamp(static_cast<int>(footer.height * 0.45f), 10, 28);
        title_.textColor = rgb(w.titleColor);
        title_.fontSize = font;
        gui::label({footer.x + 8, footer.y, footer.width * 0.55f, footer.height}, "广告 · 奶茶",
                   &title_);
        action_.background = rgb(w.actionBackgroundColor);
        action_.textColor = rgb(w.actionColor);
        action_.fontSize = font;
        // In a 400 x 40 footer the button is 140 x 30 at x = 252, clear of the title, which ends
        // at 228.
        const float aw = footer.width * 0.35f, ah = footer.height * 0.75f;
        gui::box({footer.x + footer.width - aw - 8, footer.y + (footer.height - ah) / 2, aw, ah},
                 "查看", &action_);
        gui::endArea();
    }
}

}  // namespace plat
