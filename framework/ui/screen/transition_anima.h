// The full-screen black curtain that hides scene changes: Hide fades it to black, Show back to
// clear. It catches pointer input from the start of a fade until a Show has finished, and it
// fades on unscaled time, so it also runs while the game is paused.
//
//   gf::TransitionAnima::I().Hide([] { LoadNextScene(); });
//   gf::TransitionAnima::I().Show();                         // once the new scene is up
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gf {

enum class TransitionAnimaType { None = 0, Show = 1, Hide = 2 };

class TransitionAnima : public eng::Component {
    ENG_COMPONENT(TransitionAnima)
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr int kSortingOrder = 9999;

    // The curtain, built on first use (and again when it was destroyed).
    static TransitionAnima& I();
    static TransitionAnimaType State();

    // Opens the curtain (black to clear); in the state Show already, only calls back.
    void Show(std::function<void()> callback = {});
    // Closes it (clear to black); in the state Hide already, only calls back.
    void Hide(std::function<void()> callback = {});

private:
    void Play(bool isShow, std::function<void()> callback);
};

}  // namespace gf
