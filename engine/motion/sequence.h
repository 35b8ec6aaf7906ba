// A tween of tweens: children placed on one timeline, played, looped and killed as one.
//
//   auto seq = eng::sequence();
//   seq->append(eng::tweenScale(icon, {1.1f, 0.8f, 0}, 0.4f))
//       .appendInterval(0.1f)
//       .append(eng::tweenScale(icon, {1, 1, 1}, 0.4f))
//       .appendCallback([] { ... });
//   seq->setLoops(2);
//
// A child leaves the tween player when added: the sequence alone drives it. Children take
// their start values when the sequence first reaches them; restart loops rewind them.
#pragma once

#include <memory>
#include <vector>

#include "engine/motion/tween.h"

namespace eng {

class Sequence : public Tween {
public:
    Sequence() : Tween(0) {}

    // After everything added so far.
    Sequence& append(TweenHandle tween);
    // At the same time as the last appended or joined child.
    Sequence& join(TweenHandle tween);
    // At `at` seconds from the start of the sequence.
    Sequence& insert(float at, TweenHandle tween);
    // The same for a tween reached through its chained settings.
    Sequence& append(Tween& tween) { return append(tween.shared_from_this()); }
    Sequence& join(Tween& tween) { return join(tween.shared_from_this()); }
    Sequence& insert(float at, Tween& tween) { return insert(at, tween.shared_from_this()); }
    Sequence& appendInterval(float seconds);
    // Moves everything added so far later by `seconds`.
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(Callback fn);
    Sequence& insertCallback(float at, Callback fn);

    std::size_t childCount() const { return items_.size(); }

protected:
    void render(float at, int loop) override;
    void rewind() override;

private:
    struct Item {
        float at = 0;
        TweenHandle tween;  // or a callback
        Callback callback;
        bool fired = false;
    };
    void place(float at, TweenHandle tween);
    void rewindChildren();
    void sortItems();

    std::vector<Item> items_;
    float lastAt_ = 0;  // where the last appended or joined child starts
    float shown_ = 0;   // the sequence position last shown
    int shownLoop_ = 0;
};

}  // namespace eng
