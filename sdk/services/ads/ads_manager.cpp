/*
 * Runs rewarded videos and interstitials between the game and the native side. Outgoing calls go
 * through Dispatch, which is given one form for the alternative SDK and one for the Android
 * bridge; answers come back later as named messages bound in awake. A video request stores its
 * callback, waits, then shows the video, and afterVideo hands the result to the stored callback.
 * Interstitials first pass a minimum running time and may freeze the game for a fixed real-time
 * pause. Version packages skip native video and answer as if it had succeeded.
 */
#include "sdk/services/ads/ads_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/ui/events.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/global/global_data.h"
#include "sdk/core/dispatch.h"
#include "sdk/core/qev_sdk_manager.h"
#include "sdk/core/sdk_open_function.h"
#include "sdk/core/sdk_tool_manager.h"
#include "sdk/core/util.h"
#include "sdk/core/value_text.h"
#include "sdk/services/ads/ads_android.h"
#include "sdk/services/ads/video_btn_data.h"

namespace sdk {
namespace {

// The video lock is measured on this clock because Wait05 sets the time scale to 0, which would
// stop a scaled one.
double unscaledNow() {
    return eng::time().unscaledTime;
}

}  // namespace

// Generates the manager's side of the same table that AdsAndroid expands. An operation with a
// handwritten body below must be one this expansion leaves out, since a second definition would
// not compile.
#define SDK_ADS_MANAGER_DEF(...) SDK_MANAGER_DEF(AdsManager, AdsAndroid, __VA_ARGS__)
SDK_ADS_OPS(SDK_ADS_MANAGER_DEF)
#undef SDK_ADS_MANAGER_DEF

void AdsManager::awake() {
    s_instance = this;
    // Messages are matched by these texts, so each must equal the sender's name letter for letter.
    // The handlers capture this.
    onMessage("afterVideo", [this](const std::string& d) { afterVideo(d); });
    onMessage("setVideoButtonStatus", [this](const std::string& d) { setVideoButtonStatus(d); });
    onMessage("showInterstitialResult",
              [this](const std::string& d) { showInterstitialResult(d); });
    onMessage("showInterstitialClose", [this](const std::string&) { showInterstitialClose(); });
    onMessage("requestGameOverBigAdsCallback",
              [this](const std::string& d) { requestGameOverBigAdsCallback(d); });
}

void AdsManager::onDestroy() {
    // Only the current instance clears the pointer: if a newer manager has already taken over in
    // awake, destroying the older one must not unset it.
    if (s_instance == this) s_instance = nullptr;
}

// ---- Rewarded video -----------------------------------------------------------------------

void AdsManager::ShowVide(VideFlag videFlag, VideoCallback CallBack) {
    const int flag = static_cast<int>(videFlag);
    // Replaced before any test: a refused request still takes over the outcome.
    videoPlayAction = CallBack;
    // A request inside the lock starts no routine. The test is strict, so a request made exactly
    // when the lock ends is accepted.
    if (unscaledNow() < ShowVideoInterval) return;
    ShowVideoInterval = unscaledNow() + VideoLockSeconds;
    // The callback was copied into videoPlayAction above, so moving the parameter here leaves that
    // copy intact.
    startRoutine(ShowVideoSequence(flag, std::move(CallBack)));
}

// The parameters are taken by value because a coroutine keeps them in its frame across the wait;
// references to the caller's variables could dangle by the time it resumes.
eng::Routine AdsManager::ShowVideoSequence(int flag, VideoCallback callback) {
    // Waits in real time, so the video also comes up while an interstitial pause holds the time
    // scale at 0.
    co_await eng::wait::realSeconds(VideoWaitSeconds);
    gf::MsgDispatcher::SendMessage("GF_ShowAdsVideo");
    const std::string flagText = std::to_string(flag);
    if (gf::AppSetting::IsVersionPackage) {
        // No video plays here, so the lock ends at once and the next request need not wait out
        // VideoLockSeconds.
        ShowVideoInterval = unscaledNow();
        // Runs the routine's own copy, not videoPlayAction, so a request refused in the meantime
        // does not take over this outcome.
        if (callback) callback(flagText, true);
    } else if (gf::GlobalData::IsReleaseVersion() || !gf::GlobalData::JumpVideo()) {
        // A release version comes here whatever JumpVideo says; other builds only while JumpVideo
        // is off. The outcome is not known yet: it arrives in afterVideo, which also clears this
        // flag.
        gf::GlobalData::IsLookVideo = true;
        ShowVideoStatic(flag);
    } else if (callback) {
        // The skipped video counts as watched. Unlike in the version package, the lock runs on to
        // its end.
        callback(flagText, true);
    }
}

void AdsManager::afterVideo(const std::string& data) {
    // Cleared before the answer is read, so even an answer that does not parse ends the viewing
    // state.
    gf::GlobalData::IsLookVideo = false;
    const AnswerData answer = Util::DataParse(data);
    const std::string flag = answer.Text("videoFlag");
    const std::string result = answer.Text("result");
    eng::log::info("Ads:解析视频回调：videoFlag[" + flag + "] result[" + result + "] ");
    // Here "0" means success, whereas showInterstitialResult takes "1". A missing result reads as
    // the empty text and so counts as a failure.
    const bool success = result == "0";
    if (success && IsOpenAdsRepory)
        if (auto* reports = ReportManager::Instance()) reports->ReportVideo(flag);
    // The broadcast goes out before the requester's callback, so its listeners have the result
    // first.
    gf::MsgDispatcher::SendMessage("GF_AdsPlayCallBack", gf::Args::Of(success));
    // A copy: the callback may ask for the next video, which replaces the stored one.
    if (VideoCallback callback = videoPlayAction) callback(flag, success);
}

void AdsManager::setVideoButtonStatus(const std::string& data) {
    const std::string status = Util::DataParse(data).Text("status");
    eng::log::info("Ads:收到插件视频按钮状态：status[" + status + "]");
    // The button state is passed on through the root, so a status that comes before the root is up
    // is logged and dropped.
    if (!QEVSDKManager::HasInstance() || !QEVSDKManager::Instance().IsInstance) return;
    // Only "2" makes the buttons active. Status "1" calls ChangeVideoBtnState(false), yet the
    // message below still carries the raw "1" for listeners that tell the states apart.
    const bool ready = status == "2";
    // In a version package isVideoReady is constantly true, so a native status must not switch the
    // buttons off.
    if (gf::AppSetting::IsVersionPackage || !IsOpen(SDKOpenFunction::DesignMode)) return;
    eng::log::info("发送按钮状态到业务层：status[" + status + "]");
    QEVSDKManager::Instance().ChangeVideoBtnState(ready);
    gf::MsgDispatcher::SendMessage("VideoButtonStatus", gf::Args::Of(status));
}

bool AdsManager::isVideoReady() {
    if (gf::AppSetting::IsVersionPackage) return true;
    // The native side is asked only while DesignMode is open; otherwise the answer is false
    // without a call.
    return IsOpen(SDKOpenFunction::DesignMode) && IsVideoReadyStatic();
}

bool AdsManager::IsCanShowVideo() {
    return gf::AppSetting::IsVersionPackage || IsShowVideoStatic();
}

bool AdsManager::IsCustomVideoReadyStatic(int flag) {
    const bool ready = Dispatch<bool>([&](ISDK& alt) { return alt.IsCustomVideoReadyStatic(flag); },
                                      [&] { return AdsAndroid::IsCustomVideoReadyStatic(flag); });
    // Written after Dispatch, so the line appears with the result whichever side answered. The
    // other handwritten proxies do the same, except ShowVideoStatic.
    gf::CLog::AdsLog("调用代理层isCustomVideoReadyStatic:flag[" + std::to_string(flag) +
                     "] 结果为:[" + ValueText(ready) + "]");
    return ready;
}

void AdsManager::RequestVideoStatic(int flag) {
    Dispatch<void>([&](ISDK& alt) { alt.RequestVideoStatic(flag); },
                   [&] { AdsAndroid::RequestVideoStatic(flag); });
    gf::CLog::AdsLog("调用代理层requestVideoStatic:flag[" + std::to_string(flag) + "]");
}

// The bridge line of this call has two blanks after the colon, unlike the generated form.
void AdsManager::ShowVideoStatic(int flag) {
    Dispatch<void>(
        [&](ISDK& alt) { alt.ShowVideoStatic(flag); },
        [&] {
            // The log line sits inside the Android branch, so a video shown by the alternative SDK
            // does not write it.
            AdsAndroid::ShowVideoStatic(flag);
            gf::CLog::AdsLog("调用安卓showVideoStatic:  flag[" + std::to_string(flag) + "]");
        });
}

int AdsManager::GetDrawVideoButtonStatusStatic() {
    const int status = Dispatch<int>([](ISDK& alt) { return alt.GetDrawVideoButtonStatusStatic(); },
                                     [] { return AdsAndroid::GetDrawVideoButtonStatusStatic(); });
    gf::CLog::AdsLog("调用代理层getDrawVideoButtonStatusStatic: 结果为:[" + std::to_string(status) +
                     "]");
    return status;
}

void AdsManager::ShowDrawVideoStatic() {
    Dispatch<void>([](ISDK& alt) { alt.ShowDrawVideoStatic(); },
                   [] { AdsAndroid::ShowDrawVideoStatic(); });
    gf::CLog::AdsLog("调用代理层showDrawVideoStatic:");
}

// ---- Interstitials ------------------------------------------------------------------------

bool AdsManager::CheckCanShowInterst() {
    SDKToolManager* tools = SDKToolManager::Instance();
    // Without the tool manager the running time counts as 0, so only a threshold of 0 or less lets
    // an interstitial through.
    const int duration = tools ? tools->GetDurationTimeStatic() : 0;
    // The bound is included: with a threshold of 30, a running time of 29 is refused and 30
    // passes. Passing also sends GF_ShowInterst, so this check is more than a query, also when
    // IsCanShowInters makes it.
    if (FirstInterstTimes <= static_cast<float>(duration)) {
        gf::MsgDispatcher::SendMessage("GF_ShowInterst");
        return true;
    }
    gf::CLog::AdsLog("Ads:App运行时长为[" + std::to_string(duration) +
                     "],设置的插屏第一次显示时间为[" + ValueText(FirstInterstTimes) +
                     "] 是否显示插屏[" +
                     ValueText(static_cast<float>(duration) >= FirstInterstTimes) + "]");
    return false;
}

void AdsManager::showTyped(const std::string& interName, bool IsPauseGame, const char* mtype) {
    if (!CheckCanShowInterst()) return;
    // The returned value is not used; whether the game pauses depends on the readiness asked next.
    ShowInterstitialResult(GameName, interName, mtype);
    // Readiness is asked after the show call.
    if (IsPauseGame && IsInterstitialReadyStatic(GameName, mtype)) startRoutine(Wait05());
}

// Differs from ShowTimerInterst only in the type text, "0" here and "1" there; the gate and the
// pause are shared in showTyped.
void AdsManager::ShowInterstNew(const std::string& interName, bool IsPauseGame) {
    showTyped(interName, IsPauseGame, "0");
}

void AdsManager::ShowTimerInterst(const std::string& interName, bool IsPauseGame) {
    showTyped(interName, IsPauseGame, "1");
}

void AdsManager::ShowInterst(bool IsPauseGame) {
    if (!CheckCanShowInterst()) return;
    ShowInterstitialStatic(GameName);
    // This untyped form pauses without asking for readiness, unlike showTyped.
    if (IsPauseGame) startRoutine(Wait05());
}

bool AdsManager::IsCanShowInters(const std::string& mtype) {
    // The running time is tested first, so the native side is not asked before the threshold is
    // reached.
    return CheckCanShowInterst() && IsInterstitialReadyStatic(GameName, mtype);
}

// The outgoing show call. showInterstitialResult, with a small first letter, is the handler of the
// native answer; the two differ only in case.
bool AdsManager::ShowInterstitialResult(const std::string& game, const std::string& interName,
                                        const std::string& mtype) {
    const bool shown = Dispatch<bool>(
        [&](ISDK& alt) { return alt.ShowInterstitialResult(game, interName, mtype); },
        [&] { return AdsAndroid::ShowInterstitialResult(game, interName, mtype); });
    gf::CLog::AdsLog("调用代理层showInterstitialResult:game[" + game + "]interName[" + interName +
                     "]mtype[" + mtype + "] 结果为:[" + ValueText(shown) + "]");
    return shown;
}

bool AdsManager::IsInterstitialReadyStatic(const std::string& game, const std::string& mtype) {
    const bool ready =
        Dispatch<bool>([&](ISDK& alt) { return alt.IsInterstitialReadyStatic(game, mtype); },
                       [&] { return AdsAndroid::IsInterstitialReadyStatic(game, mtype); });
    gf::CLog::AdsLog("调用代理层isInterstitialReadyStatic:game[" + game + "]mtype[" + mtype +
                     "] 结果为:[" + ValueText(ready) + "]");
    return ready;
}

eng::Routine AdsManager::Wait05() {
    eng::log::info("暂停游戏---开始");
    if (eng::EventSystem* dispatcher = eng::EventSystem::current()) {
        // Kept in a member so that the same dispatcher can be switched on again after the wait. If
        // there is no current one, the earlier reference stays in place.
        eventSystem = eng::Ref<eng::Object>(&dispatcher->object());
        dispatcher->object().setActive(false);
    }
    eng::player().time().timeScale = 0;
    // Must be a real-time wait: with the time scale at 0, a scaled one would never finish and the
    // game would stay frozen.
    co_await eng::wait::realSeconds(InterstPauseSeconds);
    // Back to 1 whatever it was: overlapping pauses would otherwise restore each other's 0.
    eng::player().time().timeScale = 1;
    // Asked again through the reference, because the object may have gone during the wait.
    if (eng::Object* dispatcher = eventSystem.get()) dispatcher->setActive(true);
    eng::log::info("激活游戏---开始 ");
}

void AdsManager::AddInterstPlayCallBack(InterstPlayHandler handler) {
    // Empty handlers are not stored, so the loops that notify listeners can call each entry
    // without a test. The same handler may be added twice and is then called twice.
    if (handler) m_InterstPlayCallBack.push_back(std::move(handler));
}

void AdsManager::RemoveInterstPlayCallBack(const InterstPlayHandler& handler) {
    // Searches from the back, so one call removes only the latest of several equal entries:
    // [A,B,A] without A becomes [A,B].
    auto it = std::find(m_InterstPlayCallBack.rbegin(), m_InterstPlayCallBack.rend(), handler);
    // A reverse iterator's base() points one place behind its element, hence the step with next.
    // For the last A in [A,B,A], base() is the end and next(it).base() is index 2, the element
    // itself.
    if (it != m_InterstPlayCallBack.rend()) m_InterstPlayCallBack.erase(std::next(it).base());
}

void AdsManager::AddInterstCloseCallBack(InterstCloseHandler handler) {
    if (handler) m_InterstCloseCallBack.push_back(std::move(handler));
}

void AdsManager::RemoveInterstCloseCallBack(const InterstCloseHandler& handler) {
    // Same rule as for the play listeners: the latest equal entry goes, and an unknown handler
    // changes nothing.
    auto it = std::find(m_InterstCloseCallBack.rbegin(), m_InterstCloseCallBack.rend(), handler);
    if (it != m_InterstCloseCallBack.rend()) m_InterstCloseCallBack.erase(std::next(it).base());
}

void AdsManager::showInterstitialResult(const std::string& data) {
    gf::CLog::AdsLog("Ads:收到插屏打开结果回调：" + data);
    // An answer that does not parse has no result and is passed on as not opened.
    const bool opened = Util::DataParse(data).Text("result") == "1";
    // Loops over a copy because a listener may add or remove entries, which would invalidate
    // iterators into the member. One removed during the round is still called in it; one added
    // waits for the next message.
    for (const auto& listener : std::vector<InterstPlayHandler>(m_InterstPlayCallBack))
        listener(opened);
}

void AdsManager::showInterstitialClose() {
    gf::CLog::AdsLog("Ads:收到插屏关闭回调");
    // Loops over a copy for the same reason, so a listener can remove itself while it is being
    // called.
    for (const auto& listener : std::vector<InterstCloseHandler>(m_InterstCloseCallBack))
        listener();
}

void AdsManager::VideoBtnResetLoaded() {
    // The loaded state belongs to VideoBtnManager, not to this object; the core reaches it here
    // through AdsRootLink.
    VideoBtnManager::ResetLoaded();
}

}  // namespace sdk
