// Runs one web request task through its helper and times it out on unscaled time, so a paused
// game (time scale 0) still gives up on a silent server.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "framework/net/web_request_agent_helper.h"
#include "framework/net/web_request_task.h"

namespace gf {

class WebRequestAgent : public ITaskAgent<WebRequestTask> {
public:
    explicit WebRequestAgent(WebRequestAgentHelperBase& helper);
    ~WebRequestAgent() override;

    std::function<void(WebRequestAgent&)> WebRequestAgentStart;
    std::function<void(WebRequestAgent&, const std::string& bytes)> WebRequestAgentSuccess;
    std::function<void(WebRequestAgent&, const std::string& error)> WebRequestAgentFailure;

    float WaitTime() const { return waitTime_; }

    void Initialize() override;
    void Update(float elapseSeconds, float realElapseSeconds) override;
    StartTaskStatus Start(std::shared_ptr<WebRequestTask> task) override;
    void Reset() override;
    void Shutdown() override;

private:
    void OnComplete(const WebRequestAgentHelperCompleteEventArgs& e);
    void OnError(const WebRequestAgentHelperErrorEventArgs& e);
    void Unsubscribe();

    eng::Ref<WebRequestAgentHelperBase> helper_;  // reads empty once its object is destroyed
    float waitTime_ = 0;
};

}  // namespace gf
