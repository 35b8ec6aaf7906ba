// IDFAMono: the screen part of the tracking entry: the open button while tracking is refused,
// the reward button once it is allowed, the tip after the reward. While shown it checks the
// authorisation once a second of game time; tracking allowed after it started grants the
// reward at once (once: the reward is saved).
//
//   {"type": "IDFAMono", "fields": {"btnOpenIDFA": "#Open", "btnReceiveAward": "#Award",
//                                   "objReceiveTips": "#Tips"}}
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/ui/controls.h"
#include "sdk/core/permissions.h"

namespace sdk {

class IDFAMono : public eng::Component {
    ENG_COMPONENT(IDFAMono)
public:
    eng::Ref<eng::Button> btnOpenIDFA, btnReceiveAward;
    eng::Ref<eng::Object> objReceiveTips;
    std::function<void()> ReceiveAwardCallBack;

    void fields(eng::Fields& f) override;
    IDFAState StartState() const { return startState; }

protected:
    void start() override;
    void update() override;

private:
    void Display();
    void ReceiveAward();

    IDFAState startState = IDFAState::NoIDFA;
    double nextCheckTime = 0;
};

}  // namespace sdk
