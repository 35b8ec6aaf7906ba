// Pointer listeners that code fills at run time: one callback slot per pointer report of the
// object they sit on. UIExtension adds them on demand; templates may carry the long-press
// triggers with their events.
//
//   gf::EventListener::Get(button)->onClick = [](eng::PointerEvent& e) { ... };
//   gf::DragEventListener::Get(card, std::any(7))->onEndDrag = ...;
#pragma once

#include <any>
#include <functional>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/ui/events.h"
#include "engine/ui/signal.h"

namespace gf {

// The engine's report names equal some of the listeners' slot names (onSelect, onDrag, ...):
// these bases take the reports and hand them on under other names.
namespace reports {
#define GF_REPORT(Name, Handler, Method, Data)               \
    struct Name : eng::Handler {                             \
        void Method(eng::Data& e) final { Name##Report(e); } \
        virtual void Name##Report(eng::Data& e) = 0;         \
    };
GF_REPORT(Select, SelectHandler, onSelect, BaseEventData)
GF_REPORT(Move, MoveHandler, onMove, AxisEventData)
GF_REPORT(BeginDrag, BeginDragHandler, onBeginDrag, PointerEvent)
GF_REPORT(Drag, DragHandler, onDrag, PointerEvent)
GF_REPORT(EndDrag, EndDragHandler, onEndDrag, PointerEvent)
GF_REPORT(Drop, DropHandler, onDrop, PointerEvent)
#undef GF_REPORT
}  // namespace reports

class EventListener : public eng::Component,
                      public eng::PointerEnterHandler,
                      public eng::PointerExitHandler,
                      public eng::PointerDownHandler,
                      public eng::PointerUpHandler,
                      public eng::PointerClickHandler,
                      public eng::UpdateSelectedHandler,
                      public reports::Select,
                      public reports::Move {
    ENG_COMPONENT(EventListener)
public:
    using PointerDataDelegate = std::function<void(eng::PointerEvent&)>;
    using BaseDataDelegate = std::function<void(eng::BaseEventData&)>;
    using AxisDataDelegate = std::function<void(eng::AxisEventData&)>;

    PointerDataDelegate onClick, onDown, onEnter, onExit, onUp;
    BaseDataDelegate onSelect, onUpdateSelect;
    AxisDataDelegate onMove;

    // The object's listener, added when it has none.
    static EventListener* Get(eng::Object* object);
    static EventListener* Get(eng::Component* component);

    void onPointerEnter(eng::PointerEvent& e) override { Call(onEnter, e); }
    void onPointerExit(eng::PointerEvent& e) override { Call(onExit, e); }
    void onPointerDown(eng::PointerEvent& e) override { Call(onDown, e); }
    void onPointerUp(eng::PointerEvent& e) override { Call(onUp, e); }
    void onPointerClick(eng::PointerEvent& e) override { Call(onClick, e); }
    void onUpdateSelected(eng::BaseEventData& e) override { Call(onUpdateSelect, e); }
    void SelectReport(eng::BaseEventData& e) override { Call(onSelect, e); }
    void MoveReport(eng::AxisEventData& e) override { Call(onMove, e); }

private:
    template <class F, class E>
    static void Call(const F& slot, E& e) {
        if (slot) slot(e);
    }
};

class DragEventListener : public eng::Component,
                          public reports::BeginDrag,
                          public reports::Drag,
                          public reports::EndDrag,
                          public reports::Drop,
                          public eng::PointerClickHandler {
    ENG_COMPONENT(DragEventListener)
public:
    using PointerDataDelegate = EventListener::PointerDataDelegate;
    PointerDataDelegate onDrag, onBeginDrag, onEndDrag, onDrop, onClick;
    std::any arg;  // the caller's value; never read here
    bool isDragging = false;

    // The object's drag listener (added when missing), with its arg set to `arg`.
    static DragEventListener* Get(eng::Object* object, std::any arg = {});

    void BeginDragReport(eng::PointerEvent& e) override;
    void DragReport(eng::PointerEvent& e) override;
    void EndDragReport(eng::PointerEvent& e) override;
    void DropReport(eng::PointerEvent& e) override;
    // A click that ends a drag is no click.
    void onPointerClick(eng::PointerEvent& e) override;
};

// Fires onLongPress once when a press lasts longer than durationThreshold seconds of game time
// (scaled: a paused game never fires).
class LongPressEventTrigger : public eng::Component,
                              public eng::PointerDownHandler,
                              public eng::PointerUpHandler,
                              public eng::PointerExitHandler,
                              public eng::PointerClickHandler {
    ENG_COMPONENT(LongPressEventTrigger)
public:
    float durationThreshold = 0.7f;
    float moveDisCancel = 10;  // screen pixels of last-frame movement that cancel at release
    eng::Signal<> onLongPress;
    bool isPointerDown = false;
    bool longPressTriggered = false;
    double timePressStarted = 0;  // game time of the press

    void fields(eng::Fields& f) override;
    void onPointerDown(eng::PointerEvent& e) override;
    void onPointerUp(eng::PointerEvent& e) override;
    void onPointerExit(eng::PointerEvent& e) override;
    // A short tap ends the pending press (a mouse released over the object sends no exit).
    virtual void OnPointerClick(eng::PointerEvent& e);
    void onPointerClick(eng::PointerEvent& e) override { OnPointerClick(e); }

protected:
    void update() override;
};

// One press gives either onLongPress or onClick, never both.
class LongPressOrClickEventTrigger : public LongPressEventTrigger {
    ENG_COMPONENT(LongPressOrClickEventTrigger)
public:
    eng::Signal<> onClick;
    void OnPointerClick(eng::PointerEvent& e) override;
};

}  // namespace gf
