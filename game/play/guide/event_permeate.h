// EventPermeate: a tap catcher that lets pointer events through to one target only.
//
// It sits on an image that covers the screen (the guide mask) or a button (a tool's catcher).
// Click, down and exit reach `target` only when the target is among the UI objects under the
// pointer; up goes straight to the target, so a press that began on it always ends there.
//
//   permeate->target = eng::Ref<eng::Object>(&boxOverlay);   // the only object taps may reach
//   permeate->PassEventClickEvent(videoButton);              // forward the tap just caught
#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/ui/events.h"
#include "engine/ui/rect_transform.h"

namespace game {

class EventPermeate : public eng::Component,
                      public eng::PointerClickHandler,
                      public eng::PointerDownHandler,
                      public eng::PointerUpHandler,
                      public eng::PointerExitHandler {
    ENG_COMPONENT(EventPermeate)
public:
    void fields(eng::Fields& f) override { f.field("target", target); }

    void onPointerClick(eng::PointerEvent& e) override;
    void onPointerDown(eng::PointerEvent& e) override;
    void onPointerUp(eng::PointerEvent& e) override;
    void onPointerExit(eng::PointerEvent& e) override;

    // Makes obj the target and hands it the last click caught here (a plain left click when
    // none was caught yet). A missing obj clears the target.
    void PassEventClickEvent(eng::Object* obj);

    // The catcher's own rectangle (moved by the guide view onto the hole).
    eng::RectTransform* rect();
    // Whether a click has been caught since creation.
    bool hasLastClick() const { return hasClick_; }

    // The only object the events may reach; none lets nothing through.
    eng::Ref<eng::Object> target;

protected:
    void awake() override;

private:
    // The target when it is among the UI hits under the pointer, else none.
    eng::Object* targetUnder(const eng::PointerEvent& e) const;
    template <class H, class Fn>
    void deliver(eng::Object* to, Fn&& fn);

    eng::Ref<eng::RectTransform> rect_;
    eng::PointerEvent lastClick_;
    bool hasClick_ = false;
    // Set while an event is being handed on, so a target that leads back here stops the loop.
    bool delivering_ = false;
};

}  // namespace game
