// The SDK function switches of the root: cached states, bound buttons and click actions.
#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/controls.h"
#include "framework/media/lang/game_frame_lang.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/core/iap_manager.h"
#include "sdk/core/qev_sdk_manager.h"
#include "sdk/core/sdk_tool_manager.h"
#include "sdk/core/service_links.h"
#include "sdk/core/video_button.h"

namespace sdk {

namespace {

// The manager's answer, or false while the manager is missing.
template <class M, class F>
auto Ask(M* manager, F&& f) -> decltype(f(*manager)) {
    // The fallback is a value-initialised result of the callable's own type, false for a bool.
    // GetState can thus pass managers without testing them, as f never sees a null one.
    return manager ? f(*manager) : decltype(f(*manager))();
}

// The button itself, or a rewarded-video component beside it.
IQEVVideoBtn* VideoButtonOf(eng::Component* button) {
    if (!button) return nullptr;
    // The bound component may implement the video interface itself; only when it does not is its
    // object searched for another component that does.
    if (auto* video = dynamic_cast<IQEVVideoBtn*>(button)) return video;
    return button->object().get<IQEVVideoBtn>();
}

}  // namespace

bool IsOpen(SDKOpenFunction function, bool refresh) {
    return QEVSDKManager::Instance().GetSDKOpenFunctionState(function, refresh);
}

void BindFunctionBtn(SDKOpenFunction function, const std::vector<eng::Component*>& buttons) {
    QEVSDKManager::Instance().BindFunctionBtn(function, buttons);
}

void BindFunctionBtn(SDKOpenFunction function, eng::Component* button,
                     const std::vector<int>& args) {
    QEVSDKManager::Instance().BindFunctionBtn(function, {button}, args);
}

// The first answer is kept until a refresh or a call of SetSDKFunctionState. A state first read as
// false stays false here, even if the manager would now say true.
bool QEVSDKManager::GetSDKOpenFunctionState(SDKOpenFunction function, bool IsRefresh) {
    auto it = dicFunctionState.find(function);
    if (it != dicFunctionState.end() && !IsRefresh) return it->second;
    bool state = GetState(function);
    dicFunctionState[function] = state;
    return state;
}

// Overwrites the cached answer without asking a manager. Bound buttons keep their visibility until
// ReshsdkFunctionBtnState is called for the function.
void QEVSDKManager::SetSDKFunctionState(SDKOpenFunction function, bool state) {
    dicFunctionState[function] = state;
}

// Asks the managers afresh and does not touch the cache; storing the answer is left to
// GetSDKOpenFunctionState. Any of the pointers may be null, in which case the function counts as
// off.
bool QEVSDKManager::GetState(SDKOpenFunction function) {
    using F = SDKOpenFunction;
    auto* info = AppInfoManager::Instance();
    auto* user = AppUserManager::Instance();
    auto* tools = SDKToolManager::Instance();
    auto* ads = FindLink<AdsRootLink>();
    switch (function) {
        case F::InstallVersion:
            return Ask(info, [](auto& m) { return m.IsInstallVersion(); });
        case F::FirstStartVer:
            return Ask(info, [](auto& m) { return m.IsFirstStartVer(); });
        case F::IsWifi:
            return Ask(info, [](auto& m) { return m.IsWifi(); });
        case F::isRootSystem:
            return Ask(info, [](auto& m) { return m.IsRootSystem(); });
        case F::ShowMoreGameStatic:
            return Ask(info, [](auto& m) { return m.ShowMoreGameStatic(); });
        case F::AdsVideo:
            return Ask(ads, [](auto& m) { return m.IsCanShowVideo(); });
        case F::DesignMode:
            // The comparison belongs inside the lambda: a missing manager then gives false.
            // Compared outside, the fallback 0 would equal 0 and give true. The same holds for
            // GetGameBanHaoType below.
            return Ask(info, [](auto& m) { return m.GetDesignModeStatic() == 0; });
        case F::ShowShare:
            return Ask(user, [](auto& m) { return m.IsShowShare_Override(); });
        case F::ShowLogin:
            return Ask(user, [](auto& m) { return m.ShowLogin_Override(); });
        case F::ShowFeedback:
            return Ask(user, [](auto& m) { return m.IsShowFeedback(); });
        case F::GDPRUser:
            return Ask(user, [](auto& m) { return m.IsRequestLocationInEeaOrUnknownStatic(); });
        case F::ShowPolicy:
        case F::ShowUserProtocol:
            return Ask(tools, [](auto& m) { return m.IsShowPolicy(); });
        case F::ShowRealName:
            return Ask(tools, [](auto& m) { return m.IsShowRealNameRegistration(); });
        case F::ShowContactInfo:
            return Ask(tools, [](auto& m) { return m.IsShowContactInformation(); });
        case F::VideoIsReady:
            return Ask(ads, [](auto& m) { return m.isVideoReady(); });
        case F::ShowEvaluate:
            return Ask(user, [](auto& m) { return m.IsShowEvaluate(); });
        case F::ShowGameBanHao:
            return Ask(tools, [](auto& m) { return m.GetGameBanHaoType() == 0; });
        case F::isSupportIap:
            return Ask(IapManager::Instance(), [](auto& m) { return m.IsSupportPayStatic(); });
        case F::ShowOppoGameCenter:
            return Ask(tools, [](auto& m) { return m.CanShowOppoGameCenterStatic(); });
        case F::DrawVideo:
            return Ask(ads, [](auto& m) { return m.GetDrawVideoButtonStatusStatic() == 1; });
        case F::PrivacyRecall:
            return Ask(info, [](auto& m) { return m.ShowPrivacyRecallStatic(); });
    }
    // A value that matches no case counts as off.
    return false;
}

// The actions are filled in only after the end of the frame. BindFunctionBtn looks an action up at
// the moment of binding, so a button bound before that gets its visibility but no click listener.
eng::Routine QEVSDKManager::InitSDKOpenFunction() {
    co_await eng::wait::endOfFrame();
    using F = SDKOpenFunction;
    // The stored lambda holds this manager's plain pointer, and BindFunctionBtn hands it on to the
    // buttons, so the manager has to outlive their clicks.
    auto bind = [this](F f, void (QEVSDKManager::*action)()) {
        dicFunctionAction[f] = [this, action] { (this->*action)(); };
    };
    // Functions left out of this list, such as IsWifi, have a state but no click action; their
    // buttons are only shown or hidden.
    bind(F::AdsVideo, &QEVSDKManager::AdsVideoFunction);
    bind(F::ShowShare, &QEVSDKManager::ShowShareFunction);
    bind(F::ShowLogin, &QEVSDKManager::ShowLoginFunction);
    bind(F::ShowFeedback, &QEVSDKManager::FeedbackFunction);
    bind(F::GDPRUser, &QEVSDKManager::GDPRUserFunction);
    bind(F::ShowPolicy, &QEVSDKManager::ShowPolicyFunction);
    bind(F::ShowUserProtocol, &QEVSDKManager::ShowUserProtocolFunction);
    bind(F::ShowGameBanHao, &QEVSDKManager::ShowGameBanHaoFunction);
    bind(F::ShowOppoGameCenter, &QEVSDKManager::ShowOppoGameCenter);
    bind(F::DrawVideo, &QEVSDKManager::DrawVideo);
    bind(F::PrivacyRecall, &QEVSDKManager::OpenPrivacyRecall);
}

// Answers false for every function until InitSDKOpenFunction has resumed, so it can also tell
// whether binding now would attach a click.
bool QEVSDKManager::HasFunctionAction(SDKOpenFunction function) const {
    return dicFunctionAction.count(function) > 0;
}

// Null entries are skipped. A component that is not an eng::Button is still listed and shown or
// hidden, but gets no listener. The visibility comes from the cached state, which is asked for
// here if no one has asked before.
void QEVSDKManager::BindFunctionBtn(SDKOpenFunction function,
                                    const std::vector<eng::Component*>& buttons,
                                    const std::vector<int>& Args) {
    (void)Args;
    auto& list = dicFunctionBtns[function];
    for (eng::Component* button : buttons) {
        if (!button) continue;
        auto action = dicFunctionAction.find(function);
        if (action != dicFunctionAction.end())
            if (auto* clickable = dynamic_cast<eng::Button*>(button))
                clickable->onClick.addListener(action->second);
        list.emplace_back(button);
        button->object().setActive(GetSDKOpenFunctionState(function));
    }
    // Entries from earlier calls whose component is gone are dropped here, so the list does not
    // keep growing with dead ones.
    CheckNull(function);
}

// Works from the cache alone: a function whose state was never asked for or set counts as off, and
// its buttons are hidden. To show a new answer, refresh the state first and then call this.
void QEVSDKManager::ReshsdkFunctionBtnState(SDKOpenFunction function) {
    auto cached = dicFunctionState.find(function);
    bool state = cached != dicFunctionState.end() && cached->second;
    for (auto& button : dicFunctionBtns[function])
        if (button) button->object().setActive(state);
}

void QEVSDKManager::CheckNull(SDKOpenFunction function) {
    auto it = dicFunctionBtns.find(function);
    if (it == dicFunctionBtns.end()) return;
    auto& list = it->second;
    // remove_if moves the live entries to the front in their old order, and erase cuts off the
    // rest.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& b) { return !b; }),
               list.end());
}

// Does nothing while video ads are off. Otherwise the readiness goes into the cache first, because
// AdsVideoFunction reads it from there on a click, and then to the buttons. A button that is not
// ready stays visible as ActiveNotClick.
void QEVSDKManager::ChangeVideoBtnState(bool IsReady) {
    if (!IsOpen(SDKOpenFunction::AdsVideo)) return;
    SetSDKFunctionState(SDKOpenFunction::VideoIsReady, IsReady);
    CheckNull(SDKOpenFunction::AdsVideo);
    // The loop runs over a copy, so a button that binds another one from SetButtonState cannot
    // invalidate the iteration.
    for (auto& button : std::vector(dicFunctionBtns[SDKOpenFunction::AdsVideo]))
        if (auto* video = VideoButtonOf(button.get()))
            video->SetButtonState(IsReady ? BtnState::Active : BtnState::ActiveNotClick);
}

// Asks the ads link directly and not through IsOpen, whose cached VideoIsReady could be out of
// date. A missing link counts as not ready.
void QEVSDKManager::CheckVideoIsReady() {
    if (!IsOpen(SDKOpenFunction::AdsVideo)) return;
    auto* ads = FindLink<AdsRootLink>();
    ChangeVideoBtnState(ads && ads->isVideoReady());
}

// This listener does not start a video. It only shows the "no ads" toast, and stays silent when a
// video is ready or CloseAdsTips is set.
void QEVSDKManager::AdsVideoFunction() {
    if (CloseAdsTips || IsOpen(SDKOpenFunction::VideoIsReady)) return;
    if (auto* tools = SDKToolManager::Instance())
        tools->ShowToast(gf::GameFrameLang::Get(std::string("Sdk_NoAdsTips")));
}

// Like the click actions after it, this one does nothing while its manager is missing.
void QEVSDKManager::ShowLoginFunction() {
    if (auto* user = AppUserManager::Instance()) user->LoginComStatic(1);
}
void QEVSDKManager::FeedbackFunction() {
    if (auto* user = AppUserManager::Instance()) user->ShowFeedback();
}
void QEVSDKManager::GDPRUserFunction() {
    if (auto* user = AppUserManager::Instance()) user->ShowGDPRDialogStatic();
}
void QEVSDKManager::ShowPolicyFunction() {
    if (auto* tools = SDKToolManager::Instance()) tools->GotoPrivacyPolicyStatic();
}
void QEVSDKManager::ShowUserProtocolFunction() {
    if (auto* tools = SDKToolManager::Instance()) tools->GotoTermsServiceStatic();
}
void QEVSDKManager::ShowGameBanHaoFunction() {
    if (auto* tools = SDKToolManager::Instance()) tools->ShowGameBanHao();
}
void QEVSDKManager::ShowOppoGameCenter() {
    if (auto* tools = SDKToolManager::Instance()) tools->OpenOppoGameCenterStatic();
}
void QEVSDKManager::DrawVideo() {
    if (auto* ads = FindLink<AdsRootLink>()) ads->ShowDrawVideoStatic();
}
void QEVSDKManager::OpenPrivacyRecall() {
    if (auto* info = AppInfoManager::Instance()) info->OpenPrivacyRecallActStatic();
}

}  // namespace sdk
