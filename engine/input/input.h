// Input: touches, mouse, keys, wheel and typed text, read during a frame as they stood after
// that frame's events. Real SDL events and scripted ones take the same path (handle()).
//
//   auto& in = eng::startInput(player);      // after startRenderer, when there is one
//   if (in.getKeyDown(eng::key::Escape)) back();
//   for (auto& t : in.touches()) if (t.phase == eng::TouchPhase::Began) press(t.position);
//   in.script().tap({540, 960});             // headless: a tap next frame
//
// Positions are pixels with the origin at the bottom-left. In phone mode (the default on a
// mobile identity) the mouse's left button drives touch 0 with phases, as a finger would;
// real touches get the next free ids.
//
// 2D colliders for taps on world objects are in colliders.h (included here).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/colliders.h"

union SDL_Event;

namespace eng {

class Player;
class Renderer;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 rawPosition;
    Vec2 deltaPosition;  // since last frame
    float pressure = 1;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// Key codes are SDL's, which match the ASCII ones for printable keys.
namespace key {
inline constexpr int Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Delete = 127;
inline constexpr int Back = Escape;  // a phone's back key arrives as Escape
inline constexpr int Right = 0x4000004F, Left = 0x40000050, Down = 0x40000051, Up = 0x40000052;
inline constexpr int Home = 0x4000004A, End = 0x4000004D;
}  // namespace key

class Input;

// Scripted input for headless runs: events queued at frames from now, fed through handle().
class InputScript {
public:
    explicit InputScript(Input& input) : input_(input) {}
    // Press and release at a pixel point (bottom-left origin), held for heldFrames frames.
    InputScript& tap(Vec2 point, int heldFrames = 1);
    // Press at path[0], move through each point one step per frame, release at the end.
    InputScript& drag(const std::vector<Vec2>& path, int framesPerStep = 1);
    InputScript& press(Vec2 point);
    InputScript& move(Vec2 point);
    InputScript& release(Vec2 point);
    InputScript& key(int code, int heldFrames = 1);
    InputScript& text(const std::string& utf8);
    InputScript& wheel(float dy);
    InputScript& hover(Vec2 point) { return move(point); }
    // A finger of a real touch screen (any number at once), by the caller's finger number.
    InputScript& fingerDown(int finger, Vec2 point);
    InputScript& fingerMove(int finger, Vec2 point);
    InputScript& fingerUp(int finger, Vec2 point);
    // Later events come this many frames later.
    InputScript& wait(int frames);
    bool idle() const { return queue_.empty(); }

private:
    friend class Input;
    void push(std::shared_ptr<SDL_Event> e);
    std::shared_ptr<SDL_Event> mouseEvent(std::uint32_t type, Vec2 point) const;
    InputScript& finger(std::uint32_t type, int finger, Vec2 point);
    Input& input_;
    std::int64_t cursor_ = 0;  // frames after the input's current frame
    std::deque<std::pair<std::int64_t, std::shared_ptr<SDL_Event>>> queue_;
};

class Input {
public:
    explicit Input(Renderer* renderer = nullptr);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Frame steps: beginFrame() clears this frame's edges and feeds due scripted events;
    // handle() takes one SDL event.
    void beginFrame();
    void handle(const SDL_Event& event);

    // Touches.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int i) const { return touches_.at(static_cast<std::size_t>(i)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool touchSupported() const { return true; }
    bool multiTouchEnabled = true;
    bool phoneMode = true;

    // Mouse (button 0 left, 1 right, 2 middle).
    bool mousePresent() const { return true; }
    Vec3 mousePosition() const { return {mouse_.x, mouse_.y, 0}; }
    bool getMouseButton(int b) const { return b >= 0 && b < 3 && held_[b]; }
    bool getMouseButtonDown(int b) const { return b >= 0 && b < 3 && down_[b]; }
    bool getMouseButtonUp(int b) const { return b >= 0 && b < 3 && up_[b]; }
    Vec2 mouseScrollDelta() const { return scroll_; }

    // Keys.
    bool getKey(int code) const { return keysHeld_.count(code) > 0; }
    bool getKeyDown(int code) const { return keysDown_.count(code) > 0; }
    bool getKeyUp(int code) const { return keysUp_.count(code) > 0; }
    bool anyKey() const { return !keysHeld_.empty() || held_[0] || held_[1] || held_[2]; }
    bool anyKeyDown() const { return !keysDown_.empty() || down_[0] || down_[1] || down_[2]; }
    bool backPressed() const { return getKeyDown(key::Back); }
    // Key presses this frame in order, repeats included (code, down).
    const std::vector<std::pair<int, bool>>& keyEvents() const { return keyEvents_; }
    // Text typed this frame (UTF-8) and the IME's composition in progress.
    const std::string& inputString() const { return typed_; }
    const std::string& compositionString() const { return composition_; }
    void startTextInput();
    void stopTextInput();
    bool textInputActive() const { return textInput_; }

    InputScript& script() { return script_; }
    // Set by the UI event system: true while the pointer is over a UI element.
    std::function<bool()> uiBlocks;
    std::int64_t frame() const { return frame_; }

private:
    friend class InputScript;
    Vec2 toPixels(float x, float y) const;  // window points, top-left origin
    Vec2 screenSize() const;
    Touch* findTouch(int id);
    void touchDown(int id, Vec2 p, float pressure);
    void touchMove(int id, Vec2 p, float pressure);
    void touchUp(int id, Vec2 p, bool cancelled);
    int fingerSlot(std::int64_t sdlFinger, bool create);

    Renderer* renderer_;
    InputScript script_{*this};
    std::int64_t frame_ = 0;
    std::vector<Touch> touches_;
    // Releases of touches that began the same frame, shown as ended in the next one.
    struct Release {
        int id;
        Vec2 position;
        bool cancelled;
    };
    std::vector<Release> lateReleases_;
    std::vector<std::pair<std::int64_t, int>> fingers_;  // SDL finger id -> our id
    Vec2 mouse_;
    bool held_[3] = {}, down_[3] = {}, up_[3] = {};
    Vec2 scroll_;
    std::set<int> keysHeld_, keysDown_, keysUp_;
    std::vector<std::pair<int, bool>> keyEvents_;
    std::string typed_, composition_;
    bool textInput_ = false;
};

// Creates the input service; frames start by beginFrame() and events come from the renderer's
// listeners (after the event hooks) when there is a renderer.
Input& startInput(Player& player);
// The player's input, or none.
Input* input();

class ComponentRegistry;
// BoxCollider, CircleCollider, PolygonCollider.
void registerInputComponents(ComponentRegistry& registry);

}  // namespace eng
