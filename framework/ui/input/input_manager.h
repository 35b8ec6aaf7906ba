// The process-wide source of gesture callbacks: one pointer's press, move, hold, end and click;
// multi-finger move, hold and end; a pinch or wheel scale; key down, up and hold. Code adds and
// removes callbacks through the static operations and never touches the component.
//
//   auto onClick = gf::InputManager::OnTouchHandle([](float x, float y) { ... });
//   gf::InputManager::AddClickListener(onClick);
//   gf::InputManager::RemoveClickListener(onClick);      // the same handler (or a copy)
//
// On a phone the touch screen drives it (the mouse's left button is touch 0 there); on other
// platforms the left mouse button and the wheel do. Key reports come in the order they arrived
// in the frame, repeats of a held key included. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "framework/kernel/core/handler.h"

namespace eng {
class Canvas;
}

namespace gf {

// One active touch of a multi-finger frame; id is its index among the frame's touches.
struct MulTouchData {
    int id = 0;
    float x = 0, y = 0;
};

template <class Sig>
class HandlerList {
public:
    void Add(const Handler<Sig>& h) {
        if (h) list_.push_back(h);
    }
    // Takes out the last added occurrence.
    void Remove(const Handler<Sig>& h) {
        for (auto it = list_.rbegin(); it != list_.rend(); ++it)
            if (*it == h) {
                list_.erase(std::next(it).base());
                return;
            }
    }
    template <class... A>
    void Fire(const A&... args) const {
        auto copy = list_;
        for (auto& h : copy) h(args...);
    }
    bool Empty() const { return list_.empty(); }
    void Clear() { list_.clear(); }

private:
    std::vector<Handler<Sig>> list_;
};

class InputManager : public eng::Component {
    ENG_COMPONENT(InputManager)
public:
    using OnTouchHandle = Handler<void(float x, float y)>;
    using OnTouchDebugHandle = Handler<void(const std::string& info)>;
    using OnMulTouchHandle =
        Handler<void(int count, std::shared_ptr<std::vector<MulTouchData>> touches)>;
    using OnMulTouchEndHandle = Handler<void()>;
    using OnScaleHandle = Handler<void(float delta)>;
    using OnKeyHandle = Handler<void(int key)>;
    using OnKeyHoldHandle = Handler<void(const std::vector<int>& keys)>;

    // Largest press-to-release distance, exclusive, that still counts as a click.
    static inline int MoveStep = 50;

    // The live instance: the object "InputManager" (made when missing) kept across loads.
    static InputManager& Instance();

    static void AddTouchBeginListener(const OnTouchHandle& h) { Instance().touchBegin_.Add(h); }
    static void RemoveTouchBeginListener(const OnTouchHandle& h) {
        Instance().touchBegin_.Remove(h);
    }
    static void AddTouchMoveListener(const OnTouchHandle& h) { Instance().touchMove_.Add(h); }
    static void RemoveTouchMoveListener(const OnTouchHandle& h) { Instance().touchMove_.Remove(h); }
    static void AddTouchHoldListener(const OnTouchHandle& h) { Instance().touchHold_.Add(h); }
    static void RemoveTouchHoldListener(const OnTouchHandle& h) { Instance().touchHold_.Remove(h); }
    static void AddTouchEndListener(const OnTouchHandle& h) { Instance().touchEnd_.Add(h); }
    static void RemoveTouchEndListener(const OnTouchHandle& h) { Instance().touchEnd_.Remove(h); }
    static void AddClickListener(const OnTouchHandle& h) { Instance().click_.Add(h); }
    static void RemoveClickListener(const OnTouchHandle& h) { Instance().click_.Remove(h); }
    // Kept for subscribers; nothing fires the debug and multi-touch begin lists.
    static void AddTouchDebugListener(const OnTouchDebugHandle& h) { Instance().debug_.Add(h); }
    static void RemoveTouchDebugListener(const OnTouchDebugHandle& h) {
        Instance().debug_.Remove(h);
    }
    static void AddMulTouchBeginListener(const OnMulTouchHandle& h) { Instance().mulBegin_.Add(h); }
    static void RemoveMulTouchBeginListener(const OnMulTouchHandle& h) {
        Instance().mulBegin_.Remove(h);
    }
    static void AddMulTouchMoveListener(const OnMulTouchHandle& h) { Instance().mulMove_.Add(h); }
    static void RemoveMulTouchMoveListener(const OnMulTouchHandle& h) {
        Instance().mulMove_.Remove(h);
    }
    static void AddMulTouchHoldListener(const OnMulTouchHandle& h) { Instance().mulHold_.Add(h); }
    static void RemoveMulTouchHoldListener(const OnMulTouchHandle& h) {
        Instance().mulHold_.Remove(h);
    }
    static void AddMulTouchEndListener(const OnMulTouchEndHandle& h) { Instance().mulEnd_.Add(h); }
    static void RemoveMulTouchEndListener(const OnMulTouchEndHandle& h) {
        Instance().mulEnd_.Remove(h);
    }
    static void AddScaleListener(const OnScaleHandle& h) { Instance().scale_.Add(h); }
    static void RemoveScaleListener(const OnScaleHandle& h) { Instance().scale_.Remove(h); }
    static void AddKeyDownListener(const OnKeyHandle& h) { Instance().keyDown_.Add(h); }
    static void RemoveKeyDownListener(const OnKeyHandle& h) { Instance().keyDown_.Remove(h); }
    static void AddKeyUpListener(const OnKeyHandle& h) { Instance().keyUp_.Add(h); }
    static void RemoveKeyUpListener(const OnKeyHandle& h) { Instance().keyUp_.Remove(h); }
    static void AddKeyHoldListener(const OnKeyHoldHandle& h) { Instance().keyHold_.Add(h); }
    static void RemoveKeyHoldListener(const OnKeyHoldHandle& h) { Instance().keyHold_.Remove(h); }

    // Drops every callback; input keeps being read.
    void Shutdown();
    // One key report (the frame step hands on every report of the engine's input).
    void OnKeyEvent(int code, bool down);

    float MouseX() const { return mouseX_; }
    float MouseY() const { return mouseY_; }
    int MulTouchLen() const { return mulTouchLen_; }

    eng::Vec3 pressPosition;
    float lastX = 0, lastY = 0;
    std::shared_ptr<std::vector<MulTouchData>> mulTouchList;
    float scaleDelta = 0;
    int lastKey = 0;
    std::unique_ptr<std::vector<int>> heldKeys;
    std::string debugText;

protected:
    void update() override;

private:
    void TouchStep();
    void MouseStep();

    float mouseX_ = 0, mouseY_ = 0;
    int mulTouchLen_ = 0;
    bool touched_ = false;  // the last touch frame had touches
    HandlerList<void(float, float)> touchBegin_, touchMove_, touchHold_, touchEnd_, click_;
    HandlerList<void(const std::string&)> debug_;
    HandlerList<void(int, std::shared_ptr<std::vector<MulTouchData>>)> mulBegin_, mulMove_,
        mulHold_;
    HandlerList<void()> mulEnd_;
    HandlerList<void(float)> scale_;
    HandlerList<void(int)> keyDown_, keyUp_;
    HandlerList<void(const std::vector<int>&)> keyHold_;
};

// Whether a screen position lies over a UI element.
class ClickIsOverUI {
public:
    static ClickIsOverUI& Instance();
    // Hits through the canvas's own raycaster; false when the canvas has none.
    bool IsPointerOverUIObject(eng::Canvas* canvas, eng::Vec2 position) const;
    // Hits through every canvas of the current event system; true when there is none.
    bool IsPointerOverUIObject(eng::Vec2 position) const;
};

}  // namespace gf
