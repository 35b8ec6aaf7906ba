/*
 * Keeps each player's placed widgets in a list, in the order they were added, and looks them up by
 * index.
 */
#include "platform/device/feed_widgets.h"

#include <algorithm>
#include <memory>

#include "engine/core/player.h"

namespace plat {

FeedWidgets& FeedWidgets::of(eng::Player& player) {
    if (FeedWidgets* widgets = player.get<FeedWidgets>()) return *widgets;
    return player.set(std::make_shared<FeedWidgets>());
}

int FeedWidgets::add(FeedWidget widget) {
    // Replaces any index the caller set. Indices are not reused after a removal, so an old one
    // cannot reach a newer widget.
    widget.index = ++next_;
    widgets_.push_back(widget);
    return widget.index;
}

bool FeedWidgets::remove(int index) {
    return std::erase_if(widgets_, [&](const FeedWidget& w) { return w.index == index; }) > 0;
}

bool FeedWidgets::setVisible(int index, bool visible) {
    for (auto& w : widgets_)
        if (w.index == index) {
            w.visible = visible;
            return true;
        }
    return false;
}

// The pointer holds only until the next add or remove.
const FeedWidget* FeedWidgets::find(int index) const {
    for (auto& w : widgets_)
        if (w.index == index) return &w;
    return nullptr;
}

}  // namespace plat
