// The animator: named states, each playing a clip, switched by transitions whose conditions
// read parameters (float, int, bool, trigger) set by code.
//
// Controller JSON (the data of an eng::AnimationClipAsset, or built in code):
//
//   {"default": "Idle",
//    "parameters": [{"name": "open", "type": "trigger"}, {"name": "speed", "type": "float"}],
//    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Open", "clip": "open", "speed": 1}],
//    "transitions": [
//      {"from": "Idle", "to": "Open", "conditions": [{"param": "open"}]},
//      {"from": "Open", "to": "Idle", "exitTime": 1},                  // when the clip is done
//      {"from": "any", "to": "Idle", "conditions": [{"param": "speed", "op": "<", "value": 0.1}]}]}
//
// Condition ops: "true" (default for bool and trigger), "false", ">", "<", "==", "!=".
// Each frame at most one transition fires: those from "any" first, then the current state's,
// in authored order. A trigger stays set until a transition that tests it fires. Switching is
// immediate (no cross-fade).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_system.h"
#include "engine/anim/clip.h"
#include "engine/assets/types.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace eng {

struct AnimatorController {
    enum class ParamType { Float, Int, Bool, Trigger };
    enum class Op { True, False, Greater, Less, Equal, NotEqual };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Float;
        float value = 0;  // the default
    };
    struct State {
        std::string name;
        std::string clip;  // empty: a state without motion
        float speed = 1;
    };
    struct Condition {
        std::string param;
        Op op = Op::True;
        float value = 0;
    };
    struct Transition {
        std::string from;  // "any": from every state
        std::string to;
        std::vector<Condition> conditions;
        float exitTime = -1;  // normalized clip time it waits for; < 0: none
    };

    std::string defaultState;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;

    // Errors name the source and the entry; every state and parameter named must exist.
    static std::shared_ptr<AnimatorController> parse(const nlohmann::json& data,
                                                     const std::string& source, std::string& error);
    const State* state(const std::string& name) const;
    const Parameter* parameter(const std::string& name) const;
};

class Animator : public Component, public Animated {
    ENG_COMPONENT(Animator)
public:
    void fields(Fields& f) override;

    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    void addClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});

    // Unknown names are logged and ignored (getters answer 0/false).
    void setFloat(const std::string& name, float v);
    void setInteger(const std::string& name, int v);
    void setBool(const std::string& name, bool v);
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    float getFloat(const std::string& name) const;
    int getInteger(const std::string& name) const;
    bool getBool(const std::string& name) const;

    // Jumps to a state; false when there is none of that name.
    bool play(const std::string& state, float normalizedTime = 0);
    const std::string& currentState() const { return state_; }
    bool isInState(const std::string& name) const { return state_ == name; }
    // Time in the state over its clip's length (1 = one pass done).
    float normalizedTime() const;

    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    void setUnscaled(bool on) { unscaled_ = on; }

    void animate(float dt, float unscaledDt) override;

protected:
    void afterFields() override;
    void onEnable() override;
    void onDisable() override;

private:
    bool set(const std::string& name, float v, AnimatorController::ParamType type);
    float get(const std::string& name) const;
    bool met(const AnimatorController::Transition& t) const;
    void enter(const std::string& state, float normalizedTime);
    // Binds on first use, so the cache is mutable.
    BoundClip* boundFor(const std::string& state) const;
    void evaluateTransitions();

    AssetRef<AnimationClipAsset> controllerAsset_;
    std::vector<AssetRef<AnimationClipAsset>> clipAssets_;
    bool unscaled_ = false;
    float speed_ = 1;

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    mutable std::map<std::string, BoundClip> bound_;  // by clip name
    std::map<std::string, float> values_;
    std::string state_;
    float time_ = 0;  // seconds in the current state
    bool fresh_ = false;
};

}  // namespace eng
