/*
 * Drives one web request task at a time from Doing to Done or Error. Start passes the request to
 * the helper, whose callbacks return through OnComplete and OnError, while Update adds up unscaled
 * time and fails the task at its time-out. Both endings test that the task is still Doing, so the
 * first one settles it and later ones are ignored. Initialize has to run before Start, because the
 * helper refuses a request while its callbacks are unset.
 */
#include "framework/net/web_request_agent.h"

#include <cmath>

#include "framework/kernel/core/game_frame_exception.h"
#include "framework/net/net_hooks.h"

namespace gf {

WebRequestAgent::WebRequestAgent(WebRequestAgentHelperBase& helper) : helper_(&helper) {}

WebRequestAgent::~WebRequestAgent() {
    // A helper that outlives its agent must not call back into it.
    Unsubscribe();
}

void WebRequestAgent::Unsubscribe() {
    if (auto* helper = helper_.get()) {
        helper->WebRequestAgentHelperComplete = nullptr;
        helper->WebRequestAgentHelperError = nullptr;
    }
}

void WebRequestAgent::Initialize() {
    FreeWaitTimes = 0;
    if (!helper_) return;
    helper_->WebRequestAgentHelperComplete = [this](const auto& e) { OnComplete(e); };
    helper_->WebRequestAgentHelperError = [this](const auto& e) { OnError(e); };
}

StartTaskStatus WebRequestAgent::Start(std::shared_ptr<WebRequestTask> task) {
    if (!task) throw GameFrameException("Task is invalid.");
    Task = std::move(task);
    Task->Status = WebRequestTaskStatus::Doing;
    if (WebRequestAgentStart) WebRequestAgentStart(*this);
    waitTime_ = 0;
    if (!helper_) {
        // OnError acts only on a task in Doing, which was set above, so the failure handler runs
        // before Start returns.
        OnError({"Web request agent helper is invalid."});
        return StartTaskStatus::CanResume;
    }
    // The presence of a body decides, not its length: an empty string that is present still goes
    // out as a POST.
    if (Task->PostData)
        helper_->Request(Task->WebRequestUri, *Task->PostData, Task->HttpHead);
    else
        helper_->Request(Task->WebRequestUri, Task->HttpHead);
    return StartTaskStatus::CanResume;
}

void WebRequestAgent::Update(float, float realElapseSeconds) {
    if (!Task || Task->Status != WebRequestTaskStatus::Doing) return;
    waitTime_ += realElapseSeconds;
    // With Timeout 30 the task fails in the first update that brings the sum to 30 or more; with 0
    // it fails in the first update.
    if (waitTime_ < Task->Timeout) return;
    NetLinks::ReportGameNetInfo(0, Task->WebRequestUri, "0", 0, "Timeout",
                                static_cast<int>(std::lround(Task->Timeout * 1000.0)));
    OnError({"Timeout"});
}

void WebRequestAgent::OnComplete(const WebRequestAgentHelperCompleteEventArgs& e) {
    if (helper_) helper_->Reset();
    if (!Task || Task->Status != WebRequestTaskStatus::Doing) return;
    Task->Status = WebRequestTaskStatus::Done;
    if (WebRequestAgentSuccess) WebRequestAgentSuccess(*this, e.bytes);
    Task->Done = true;
}

void WebRequestAgent::OnError(const WebRequestAgentHelperErrorEventArgs& e) {
    // On a time-out the transfer is still running, and this reset stops it.
    if (helper_) helper_->Reset();
    if (!Task || Task->Status != WebRequestTaskStatus::Doing) return;
    Task->Status = WebRequestTaskStatus::Error;
    if (WebRequestAgentFailure) WebRequestAgentFailure(*this, e.ErrorMessage);
    Task->Done = true;
}

void WebRequestAgent::Reset() {
    if (helper_) helper_->Reset();
    Task.reset();
    waitTime_ = 0;
}

void WebRequestAgent::Shutdown() {
    Reset();
    Unsubscribe();
    if (auto* helper = helper_.get()) helper->Shutdown();
}

}  // namespace gf
