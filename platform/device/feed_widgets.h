// The simulated phone's feed-ad widgets: each widget the game placed (showAdsStatic), with
// its screen rectangles (top-left origin pixels; the picture and footer relative to the root)
// and its colours, until the game removes it. An overlay that draws them reads them here.
//
//   for (const plat::FeedWidget& w : plat::FeedWidgets::of(player).all()) draw(w.root, ...);
//
// Main thread only.
#pragma once

#include <array>
#include <vector>

namespace eng {
class Player;
}

namespace plat {

struct FeedWidget {
    int index = 0;  // the id the device answered
    int scene = 0, feedId = 0;
    std::array<int, 4> root{}, picture{}, footer{};  // x, y, width, height
    std::array<int, 3> titleColor{}, actionBackgroundColor{}, actionColor{};
    bool visible = true;
};

class FeedWidgets {
public:
    static FeedWidgets& of(eng::Player& player);

    // Places a widget under the next index and returns it (from 1 on).
    int add(FeedWidget widget);
    // False when there is no widget of that index.
    bool remove(int index);
    bool setVisible(int index, bool visible);
    const FeedWidget* find(int index) const;
    const std::vector<FeedWidget>& all() const { return widgets_; }

private:
    std::vector<FeedWidget> widgets_;
    int next_ = 0;
};

}  // namespace plat
