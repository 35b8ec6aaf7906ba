#include "sdk/core/idfa_mono.h"

#include "engine/core/object.h"
#include "engine/core/player.h"

namespace sdk {

void IDFAMono::fields(eng::Fields& f) {
    f.field("btnOpenIDFA", btnOpenIDFA);
    f.field("btnReceiveAward", btnReceiveAward);
    f.field("objReceiveTips", objReceiveTips);
}

void IDFAMono::start() {
    startState = IDFAHelper::RefreshIDFAState();
    nextCheckTime = eng::time().time;
    if (btnOpenIDFA) btnOpenIDFA->onClick.addListener([] { IDFAHelper::OnOpenTrackingClick(); });
    if (btnReceiveAward) btnReceiveAward->onClick.addListener([this] { ReceiveAward(); });
    Display();
}

void IDFAMono::update() {
    if (IDFAHelper::CurrentState == IDFAState::ReceiveAward) return;
    if (eng::time().time <= nextCheckTime) return;
    nextCheckTime += 1;
    const IDFAState state = IDFAHelper::RefreshIDFAState();
    if (startState == IDFAState::NoOpenIDFA && state == IDFAState::NoReceiveAward) {
        IDFAHelper::MarkTrackingOpen();
        ReceiveAward();
    }
}

void IDFAMono::Display() {
    const IDFAState s = IDFAHelper::CurrentState;
    if (btnOpenIDFA) btnOpenIDFA->object().setActive(s == IDFAState::NoOpenIDFA);
    if (btnReceiveAward) btnReceiveAward->object().setActive(s == IDFAState::NoReceiveAward);
    if (objReceiveTips) objReceiveTips->setActive(s == IDFAState::ReceiveAward);
}

void IDFAMono::ReceiveAward() {
    IDFAHelper::MarkAwardReceived();
    Display();
    if (ReceiveAwardCallBack) ReceiveAwardCallBack();
}

}  // namespace sdk
