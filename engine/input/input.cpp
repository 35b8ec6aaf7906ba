/*
 * Turns SDL events into the input state that the rest of a frame reads. beginFrame() ages touches,
 * clears the last frame's edges, replays postponed releases and feeds due scripted events;
 * handle() then adds real events as they arrive. It therefore has to run before the frame's real
 * events, or their edges would be wiped. InputScript builds SDL events stamped with a frame
 * number, and startInput() connects everything to the player and its renderer.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/player.h"
#include "engine/render/renderer.h"

namespace eng {

// Scripted events are mouse events from a mouse that is not SDL's touch emulation.
static constexpr Uint32 kScriptMouse = 0;

// The inverse of toPixels(). With a screen 1920 high and a scale of 2, pixel (540, 960) becomes
// window point (270, 480), which handle() turns back into (540, 960). Points are whole numbers, so
// an odd pixel may shift by one at that scale.
std::shared_ptr<SDL_Event> InputScript::mouseEvent(std::uint32_t type, Vec2 p) const {
    auto e = std::make_shared<SDL_Event>();
    SDL_zerop(e.get());
    e->type = type;
    Vec2 size = input_.screenSize();
    Vec2 scale = input_.renderer_ ? input_.renderer_->pointsToPixels() : Vec2{1, 1};
    // Back to window points, top-left origin: the way SDL reports the mouse.
    int x = static_cast<int>(std::lround(p.x / scale.x));
    int y = static_cast<int>(std::lround((size.y - p.y) / scale.y));
    if (type == SDL_MOUSEMOTION) {
        e->motion.which = kScriptMouse;
        e->motion.x = x, e->motion.y = y;
    } else {
        e->button.which = kScriptMouse;
        e->button.button = SDL_BUTTON_LEFT;
        e->button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e->button.clicks = 1;
        e->button.x = x, e->button.y = y;
    }
    return e;
}

void InputScript::push(std::shared_ptr<SDL_Event> e) {
    // The earliest target is the next frame: at frame 10 with the cursor at 0 this is 11.
    // upper_bound() places an event after those of the same frame, so a motion stays ahead of its
    // button press.
    std::int64_t at = input_.frame_ + 1 + cursor_;
    auto it = std::upper_bound(queue_.begin(), queue_.end(), at,
                               [](std::int64_t f, const auto& q) { return f < q.first; });
    queue_.insert(it, {at, std::move(e)});
}

InputScript& InputScript::press(Vec2 p) {
    push(mouseEvent(SDL_MOUSEMOTION, p));
    push(mouseEvent(SDL_MOUSEBUTTONDOWN, p));
    return *this;
}
InputScript& InputScript::move(Vec2 p) {
    push(mouseEvent(SDL_MOUSEMOTION, p));
    return *this;
}
InputScript& InputScript::release(Vec2 p) {
    push(mouseEvent(SDL_MOUSEMOTION, p));
    push(mouseEvent(SDL_MOUSEBUTTONUP, p));
    return *this;
}

// Undoes the conversion in handle(): y = 480 on a 1920 high screen is sent as 0.75. The finger
// number stands in for SDL's id, so the resulting touch may carry a different fingerId.
InputScript& InputScript::finger(std::uint32_t type, int finger, Vec2 p) {
    auto e = std::make_shared<SDL_Event>();
    SDL_zerop(e.get());
    e->type = type;
    Vec2 size = input_.screenSize();
    // SDL reports fingers normalised, from the top-left.
    e->tfinger.fingerId = finger;
    e->tfinger.x = p.x / size.x;
    e->tfinger.y = 1 - p.y / size.y;
    e->tfinger.pressure = 1;
    push(std::move(e));
    return *this;
}
InputScript& InputScript::fingerDown(int f, Vec2 p) {
    return finger(SDL_FINGERDOWN, f, p);
}
InputScript& InputScript::fingerMove(int f, Vec2 p) {
    return finger(SDL_FINGERMOTION, f, p);
}
InputScript& InputScript::fingerUp(int f, Vec2 p) {
    return finger(SDL_FINGERUP, f, p);
}

// The release falls at least one frame after the press. The cursor stays on the release frame, so
// a following action needs wait() to land later.
InputScript& InputScript::tap(Vec2 p, int heldFrames) {
    press(p);
    wait(std::max(1, heldFrames));
    return release(p);
}

// Three points at one frame per step press in the first frame, move in the second and third, and
// release in the fourth. The extra wait lets the last point show as a move before the touch ends.
// An empty path queues nothing.
InputScript& InputScript::drag(const std::vector<Vec2>& path, int framesPerStep) {
    if (path.empty()) return *this;
    press(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) {
        wait(std::max(1, framesPerStep));
        move(path[i]);
    }
    wait(1);
    return release(path.back());
}

InputScript& InputScript::key(int code, int heldFrames) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        auto e = std::make_shared<SDL_Event>();
        // Zeroing leaves key.repeat at 0, so handle() takes this as a fresh press.
        SDL_zerop(e.get());
        e->type = type;
        e->key.keysym.sym = code;
        e->key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        push(std::move(e));
        if (type == SDL_KEYDOWN) wait(std::max(1, heldFrames));
    }
    return *this;
}

InputScript& InputScript::text(const std::string& utf8) {
    auto e = std::make_shared<SDL_Event>();
    SDL_zerop(e.get());
    e->type = SDL_TEXTINPUT;
    // Text that doesn't fit the event's fixed buffer is cut, so a long string takes several calls.
    SDL_strlcpy(e->text.text, utf8.c_str(), sizeof(e->text.text));
    push(std::move(e));
    return *this;
}

InputScript& InputScript::wheel(float dy) {
    auto e = std::make_shared<SDL_Event>();
    SDL_zerop(e.get());
    e->type = SDL_MOUSEWHEEL;
    // handle() reads the precise value; the whole-number one loses fractions, turning 0.5 into 0.
    e->wheel.preciseY = dy;
    e->wheel.y = static_cast<Sint32>(dy);
    push(std::move(e));
    return *this;
}

InputScript& InputScript::wait(int frames) {
    // The target holds still as frames pass, because beginFrame() takes one off the cursor:
    // wait(3) at frame 10 aims at 10 + 1 + 3 = 14, and a frame later 11 + 1 + 2 is still 14.
    cursor_ += std::max(0, frames);
    return *this;
}

Input::Input(Renderer* renderer) : renderer_(renderer) {}
Input::~Input() = default;

// Tries the renderer, then the current player's screen, then a fixed portrait size, so positions
// can be converted without a window.
Vec2 Input::screenSize() const {
    if (renderer_)
        return {static_cast<float>(renderer_->width()), static_cast<float>(renderer_->height())};
    if (Player::hasCurrent())
        return {static_cast<float>(app().screen().width),
                static_cast<float>(app().screen().height)};
    return {1080, 1920};
}

Vec2 Input::toPixels(float x, float y) const {
    Vec2 scale = renderer_ ? renderer_->pointsToPixels() : Vec2{1, 1};
    // Scales before flipping: at scale 2 on a 1920 high screen, y = 100 from the top becomes 1920
    // - 200 = 1720 from the bottom.
    return {x * scale.x, screenSize().y - y * scale.y};
}

void Input::beginFrame() {
    ++frame_;
    // Finished touches have been readable for a frame by now and can go.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Has to follow the removal above: a finger's mapping is dropped once its touch is gone, which
    // frees the id for reuse.
    std::erase_if(fingers_, [&](auto& f) { return findTouch(f.second) == nullptr; });
    for (auto& t : touches_) {
        // Also takes new touches out of Began, without which touchUp() would postpone the late
        // releases below once more.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    auto late = std::move(lateReleases_);
    lateReleases_.clear();
    for (auto& r : late) touchUp(r.id, r.position, r.cancelled);
    // Only the edges are cleared; held_ and keysHeld_ last until a release or the loss of focus.
    for (int b = 0; b < 3; ++b) down_[b] = up_[b] = false;
    scroll_ = {};
    keysDown_.clear();
    keysUp_.clear();
    keyEvents_.clear();
    typed_.clear();
    // The script advances a frame's worth; its cursor counts from the new frame.
    script_.cursor_ = std::max<std::int64_t>(0, script_.cursor_ - 1);
    while (!script_.queue_.empty() && script_.queue_.front().first <= frame_) {
        auto e = script_.queue_.front().second;
        // Removed before it is delivered, so a listener that scripts more input doesn't disturb
        // the entry being handled.
        script_.queue_.pop_front();
        if (renderer_)
            renderer_->dispatch(*e);  // hooks first, as a real event
        else
            handle(*e);
    }
}

// The pointer goes into touches_, so it is good only until a touch is added or removed.
Touch* Input::findTouch(int id) {
    for (auto& t : touches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void Input::touchDown(int id, Vec2 p, float pressure) {
    if (Touch* t = findTouch(id)) {
        // A new press of a finger whose release is still being shown this frame.
        *t = Touch{id, p, p, {}, pressure, TouchPhase::Began, 1};
        return;
    }
    touches_.push_back({id, p, p, {}, pressure, TouchPhase::Began, 1});
}

void Input::touchMove(int id, Vec2 p, float pressure) {
    Touch* t = findTouch(id);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    // Adds up every move of the frame, so the delta covers the whole way since the last one.
    t->deltaPosition += p - t->position;
    t->position = p;
    t->rawPosition = p;
    t->pressure = pressure;
    // A move in the same frame as the press leaves Began in place, so readers don't miss the
    // press.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::touchUp(int id, Vec2 p, bool cancelled) {
    Touch* t = findTouch(id);
    if (!t) return;
    // A quick tap pressed and released between two frames still shows its press first.
    if (t->phase == TouchPhase::Began) {
        // A tap pressed and released within frame 5 reads as Began in 5 and Ended in 6, and is
        // gone in 7.
        lateReleases_.push_back({id, p, cancelled});
        return;
    }
    t->deltaPosition += p - t->position;
    t->position = p;
    t->phase = cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
}

// Gives each SDL finger the lowest free id. In phone mode two fingers get 1 and 2; once 1 has
// lifted and been removed, the next finger gets 1 again. Without create, an unknown finger yields
// -1.
int Input::fingerSlot(std::int64_t sdlFinger, bool create) {
    for (auto& [f, id] : fingers_)
        if (f == sdlFinger) return id;
    if (!create) return -1;
    int id = phoneMode ? 1 : 0;  // touch 0 belongs to the mouse in phone mode
    while (findTouch(id)) ++id;
    fingers_.emplace_back(sdlFinger, id);
    return id;
}

void Input::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events; taking those too would count a finger
            // twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            mouse_ = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (phoneMode && held_[0]) touchMove(0, mouse_, 1);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            // Buttons other than left and right all count as 2.
            int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                    : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                          : 2;
            mouse_ = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            bool isDown = e.type == SDL_MOUSEBUTTONDOWN;
            if (isDown) {
                down_[b] = held_[b] = true;
            } else {
                up_[b] = true;
                held_[b] = false;
            }
            if (phoneMode && b == 0) isDown ? touchDown(0, mouse_, 1) : touchUp(0, mouse_, false);
            return;
        }
        case SDL_MOUSEWHEEL:
            scroll_ += Vec2{e.wheel.preciseX, e.wheel.preciseY};
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vec2 size = screenSize();
            Vec2 p{e.tfinger.x * size.x, (1 - e.tfinger.y) * size.y};
            // With multi-touch off, a finger is turned away while any touch is listed. It gets no
            // slot, so its later moves and release stop at the id check below.
            if (!multiTouchEnabled && e.type == SDL_FINGERDOWN && !touches_.empty()) return;
            int id =
                fingerSlot(static_cast<std::int64_t>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
            if (id < 0) return;
            if (e.type == SDL_FINGERDOWN) touchDown(id, p, e.tfinger.pressure);
            if (e.type == SDL_FINGERMOTION) touchMove(id, p, e.tfinger.pressure);
            if (e.type == SDL_FINGERUP) touchUp(id, p, false);
            return;
        }
        case SDL_KEYDOWN:
            // Repeats are listed here, but only the first press sets the down and held states.
            keyEvents_.emplace_back(e.key.keysym.sym, true);
            if (!e.key.repeat) {
                keysDown_.insert(e.key.keysym.sym);
                keysHeld_.insert(e.key.keysym.sym);
            }
            return;
        case SDL_KEYUP:
            keyEvents_.emplace_back(e.key.keysym.sym, false);
            keysUp_.insert(e.key.keysym.sym);
            keysHeld_.erase(e.key.keysym.sym);
            return;
        case SDL_TEXTINPUT:
            typed_ += e.text.text;
            composition_.clear();
            return;
        case SDL_TEXTEDITING:
            composition_ = e.edit.text;
            return;
        case SDL_WINDOWEVENT:
            // Losing the window ends every press, as a phone cancels touches.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The cancelled touches stay readable until the next beginFrame(). Held buttons
                // and keys are dropped without raising an up edge.
                for (auto& t : touches_) t.phase = TouchPhase::Canceled;
                for (int b = 0; b < 3; ++b) held_[b] = false;
                keysHeld_.clear();
            }
            return;
        default:
            return;
    }
}

// The flag is set even without a window, so textInputActive() also works in headless runs; only
// the SDL call needs one.
void Input::startTextInput() {
    textInput_ = true;
    if (renderer_ && renderer_->sdlWindow()) SDL_StartTextInput();
}

void Input::stopTextInput() {
    textInput_ = false;
    // Unfinished IME text is discarded so it doesn't show up in the next field.
    composition_.clear();
    if (renderer_ && renderer_->sdlWindow()) SDL_StopTextInput();
}

Input& startInput(Player& player) {
    Renderer* r = player.get<Renderer>();
    auto& in = player.set(std::make_shared<Input>(r));
    in.phoneMode = player.app().identity().isMobile;
    // The callbacks below keep this raw pointer, so the Input has to live as long as they can run.
    Input* ip = &in;
    player.addSystem(
        Phase::Events, [ip] { ip->beginFrame(); }, -200);
    // The renderer's listener feeds handle() for real events and for scripted ones sent through
    // dispatch().
    if (r) r->addEventListener([ip](const SDL_Event& e) { ip->handle(e); });
    // Passes false because the UI reports its claim on the pointer through uiBlocks, which
    // updateWorldPointer() asks itself.
    player.addSystem(
        Phase::Input, [ip] { updateWorldPointer(*ip, false); }, 100);
    return in;
}

Input* input() {
    return Player::hasCurrent() ? player().get<Input>() : nullptr;
}

}  // namespace eng
