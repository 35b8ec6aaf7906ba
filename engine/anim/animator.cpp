/*
 * Runs a state machine whose states each play at most one clip on the object. A controller is
 * parsed and checked from JSON, then setController seeds the parameter values and enters the
 * default state. Each frame animate advances the state's time, fires the clip's events, samples
 * the pose and then looks for a transition to take. Setters only store a value, which the next
 * transition check reads, while play switches state at once. Clips are bound to the object on
 * first use and cached by name.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/player.h"

namespace eng {

using Ctl = AnimatorController;

namespace {

// Leaves op unchanged when the text is unknown; the caller turns the false result into an error.
bool parseOp(const std::string& s, Ctl::Op& op) {
    static const std::pair<const char*, Ctl::Op> kOps[] = {
        {"true", Ctl::Op::True}, {"false", Ctl::Op::False}, {">", Ctl::Op::Greater},
        {"<", Ctl::Op::Less},    {"==", Ctl::Op::Equal},    {"!=", Ctl::Op::NotEqual}};
    for (auto& [name, o] : kOps)
        if (s == name) {
            op = o;
            return true;
        }
    return false;
}

bool parseType(const std::string& s, Ctl::ParamType& t) {
    if (s == "float")
        t = Ctl::ParamType::Float;
    else if (s == "int")
        t = Ctl::ParamType::Int;
    else if (s == "bool")
        t = Ctl::ParamType::Bool;
    else if (s == "trigger")
        t = Ctl::ParamType::Trigger;
    else
        return false;
    return true;
}

}  // namespace

// Returns null with error set to the source and the reason, or a controller whose cross references
// all resolve. Parameters and states are read before transitions because each transition is
// checked against both.
std::shared_ptr<AnimatorController> AnimatorController::parse(const nlohmann::json& data,
                                                              const std::string& source,
                                                              std::string& error) {
    auto fail = [&](const std::string& what) {
        error = source + ": " + what;
        return nullptr;
    };
    if (!data.is_object()) return fail("an animator controller is a JSON object");
    auto c = std::make_shared<AnimatorController>();
    try {
        for (const auto& p : data.value("parameters", nlohmann::json::array())) {
            Parameter param;
            param.name = p.at("name").get<std::string>();
            if (!parseType(p.value("type", std::string("float")), param.type))
                return fail("parameter '" + param.name + "' has unknown type");
            // All parameter types share float storage; the type only matters for the mismatch
            // warning and for resetting triggers.
            param.value = p.value("default", 0.f);
            c->parameters.push_back(param);
        }
        for (const auto& s : data.at("states")) {
            State st;
            st.name = s.at("name").get<std::string>();
            st.clip = s.value("clip", std::string());
            st.speed = s.value("speed", 1.f);
            c->states.push_back(st);
        }
        if (c->states.empty()) return fail("no states");
        // Without a "default" key the first listed state is the starting one.
        c->defaultState = data.value("default", c->states.front().name);
        if (!c->state(c->defaultState))
            return fail("default state '" + c->defaultState + "' does not exist");
        for (const auto& t : data.value("transitions", nlohmann::json::array())) {
            Transition tr;
            tr.from = t.value("from", std::string("any"));
            tr.to = t.at("to").get<std::string>();
            // A negative exit time means the transition does not wait for the clip.
            tr.exitTime = t.value("exitTime", -1.f);
            const std::string where = "transition " + tr.from + " -> " + tr.to;
            if ((tr.from != "any" && !c->state(tr.from)) || !c->state(tr.to))
                return fail(where + " names a missing state");
            for (const auto& k : t.value("conditions", nlohmann::json::array())) {
                Condition cond;
                cond.param = k.at("param").get<std::string>();
                if (!c->parameter(cond.param))
                    return fail(where + " tests missing parameter '" + cond.param + "'");
                // Without an "op" key the condition keeps the operator it was constructed with.
                // The value read below plays no part in the true and false tests.
                if (k.contains("op") && !parseOp(k["op"].get<std::string>(), cond.op))
                    return fail(where + " has unknown op '" + k["op"].get<std::string>() + "'");
                cond.value = k.value("value", 0.f);
                tr.conditions.push_back(cond);
            }
            c->transitions.push_back(std::move(tr));
        }
    } catch (const nlohmann::json::exception& e) {
        // Missing required keys and values of the wrong type throw inside the JSON library, and
        // end up here as an ordinary parse error.
        return fail(e.what());
    }
    return c;
}

// The pointer refers into the states vector, so it is valid only while that vector is unchanged.
// With duplicate names the first one wins.
const AnimatorController::State* AnimatorController::state(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorController::Parameter* AnimatorController::parameter(const std::string& name) const {
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::fields(Fields& f) {
    f.field("controller", controllerAsset_);
    f.field("clips", clipAssets_);
    f.field("unscaled", unscaled_);
    f.field("speed", speed_);
}

void Animator::afterFields() {
    // Clips go in before the controller, because setController enters the default state at once
    // and needs its clip to pose the object.
    for (auto& clip :
         AnimationClip::fromAssets(clipAssets_, "Animator on '" + object().path() + "'"))
        addClip(std::move(clip));
    if (auto* asset = controllerAsset_.get()) {
        std::string error;
        if (auto ctl =
                AnimatorController::parse(asset->data, "animator '" + asset->name + "'", error))
            setController(std::move(ctl));
        else
            log::error("Animator on '", object().path(), "': ", error);
    }
}

// Discards all earlier parameter values and restarts from the new controller's defaults. A null
// controller leaves the state empty, and animate then does nothing.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    state_.clear();
    if (!controller_) return;
    for (auto& p : controller_->parameters) values_[p.name] = p.value;
    enter(controller_->defaultState, 0);
}

void Animator::addClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name;
    // Drops the binding made for an earlier clip of this name, so the next lookup binds the new
    // one instead of playing the old.
    bound_.erase(name);
    clips_[name] = std::move(clip);
}

// Returns false only when the parameter does not exist. A type mismatch is logged but the value is
// still stored.
bool Animator::set(const std::string& name, float v, Ctl::ParamType type) {
    const Ctl::Parameter* p = controller_ ? controller_->parameter(name) : nullptr;
    if (!p) {
        log::warning("Animator on '", object().path(), "': no parameter '", name, "'");
        return false;
    }
    if (p->type != type)
        log::warning("Animator on '", object().path(), "': parameter '", name,
                     "' set as another type");
    values_[name] = v;
    return true;
}

float Animator::get(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0.f : it->second;
}

void Animator::setFloat(const std::string& name, float v) {
    set(name, v, Ctl::ParamType::Float);
}
void Animator::setInteger(const std::string& name, int v) {
    set(name, static_cast<float>(v), Ctl::ParamType::Int);
}
void Animator::setBool(const std::string& name, bool v) {
    set(name, v ? 1.f : 0.f, Ctl::ParamType::Bool);
}
void Animator::setTrigger(const std::string& name) {
    set(name, 1, Ctl::ParamType::Trigger);
}
void Animator::resetTrigger(const std::string& name) {
    set(name, 0, Ctl::ParamType::Trigger);
}
float Animator::getFloat(const std::string& name) const {
    return get(name);
}
int Animator::getInteger(const std::string& name) const {
    // Rounds to nearest instead of truncating: a stored 2.6 reads as 3.
    return static_cast<int>(std::lround(get(name)));
}
bool Animator::getBool(const std::string& name) const {
    return get(name) > 0.5f;
}

// Finds the state's clip and binds it to this object on first use. Null means there is nothing to
// sample: no controller or state, a state without a clip, or a clip name that was never added.
// Callers treat null as a state of zero length.
BoundClip* Animator::boundFor(const std::string& state) const {
    const Ctl::State* s = controller_ ? controller_->state(state) : nullptr;
    if (!s || s->clip.empty()) return nullptr;
    auto it = bound_.find(s->clip);
    if (it != bound_.end()) return &it->second;
    auto c = clips_.find(s->clip);
    if (c == clips_.end()) {
        log::warning("Animator on '", object().path(), "': state '", state,
                     "' plays missing clip '", s->clip, "'");
        return nullptr;
    }
    return &bound_.emplace(s->clip, BoundClip(c->second, object())).first->second;
}

// Converts the normalized start to seconds, so 0.5 of a 2 second clip starts at 1 second, and
// samples immediately so the pose does not wait for the next animate. No events fire here; fresh_
// tells the next fireEvents call that playback has just started.
void Animator::enter(const std::string& state, float normalizedTime) {
    state_ = state;
    BoundClip* b = boundFor(state);
    const float length = b ? b->clip()->length : 0.f;
    time_ = normalizedTime * length;
    fresh_ = true;
    if (b) b->sample(b->clip()->wrapTime(time_));
}

bool Animator::play(const std::string& state, float normalizedTime) {
    if (!controller_ || !controller_->state(state)) {
        log::warning("Animator on '", object().path(), "': no state '", state, "'");
        return false;
    }
    enter(state, normalizedTime);
    return true;
}

// Time is not wrapped, so a 2 second clip that has run for 5 seconds gives 2.5, and an exit time
// of 2 waits for two full lengths. A state without a usable clip counts as finished and gives 1.
float Animator::normalizedTime() const {
    BoundClip* b = boundFor(state_);
    if (!b || b->clip()->length <= 0) return 1;
    return time_ / b->clip()->length;
}

// The exit time and all conditions must hold together. A transition with neither is met at the
// first check.
bool Animator::met(const Ctl::Transition& t) const {
    if (t.exitTime >= 0 && normalizedTime() < t.exitTime) return false;
    for (const auto& c : t.conditions) {
        const float v = get(c.param);
        bool ok = false;
        switch (c.op) {
            case Ctl::Op::True:
                ok = v > 0.5f;
                break;
            case Ctl::Op::False:
                ok = v <= 0.5f;
                break;
            case Ctl::Op::Greater:
                ok = v > c.value;
                break;
            case Ctl::Op::Less:
                ok = v < c.value;
                break;
            case Ctl::Op::Equal:
                ok = v == c.value;
                break;
            case Ctl::Op::NotEqual:
                ok = v != c.value;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes at most one transition per call. The first pass tries only the "any" transitions and the
// second only those from the current state, so "any" wins wherever it is listed. Within a pass,
// the first match in list order is taken.
void Animator::evaluateTransitions() {
    const Ctl::Transition* chosen = nullptr;
    for (int pass = 0; pass < 2 && !chosen; ++pass)
        for (const auto& t : controller_->transitions) {
            const bool fromAny = t.from == "any";
            if (pass == 0 ? !fromAny : t.from != state_) continue;
            if (fromAny && t.to == state_) continue;  // "any" never re-enters the current state
            if (met(t)) {
                chosen = &t;
                break;
            }
        }
    if (!chosen) return;
    // Only triggers tested by the chosen transition are reset; others stay set until a later
    // transition uses them or resetTrigger clears them. The lookup is not checked for null because
    // parse rejects conditions on missing parameters.
    for (const auto& c : chosen->conditions)
        if (controller_->parameter(c.param)->type == Ctl::ParamType::Trigger) values_[c.param] = 0;
    enter(chosen->to, 0);
}

void Animator::animate(float dt, float unscaledDt) {
    if (!controller_) return;
    const Ctl::State* s = controller_->state(state_);
    if (!s) return;
    const float before = time_;
    // Both speeds multiply: a component speed of 2 and a state speed of 0.5 cancel out, so a 0.016
    // second frame moves the time by 0.016.
    time_ += (unscaled_ ? unscaledDt : dt) * speed_ * s->speed;
    if (BoundClip* b = boundFor(state_)) {
        // Events get the unwrapped times before and after the step, while the pose is sampled at
        // the wrapped time.
        b->fireEvents(before, time_, fresh_);
        b->sample(b->clip()->wrapTime(time_));
    }
    // Cleared before the transition check, because entering a new state sets it again and that
    // mark must last until the next frame. Checking transitions last also lets the new state's
    // first pose replace the old one within this frame.
    fresh_ = false;
    evaluateTransitions();
}

void Animator::onEnable() {
    // Enabling only rejoins the system. State, time and parameters are kept, so playback continues
    // where it was when disabled.
    AnimationSystem::current().add(*this);
}

void Animator::onDisable() {
    AnimationSystem::leave(*this);
}

}  // namespace eng
