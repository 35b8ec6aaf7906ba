// What performs one web request for an agent: it raises one completion (the answer's bytes) or
// one error at the end. Helpers are scene objects kept across scene loads.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/web/web.h"
#include "framework/net/web_request_events.h"
#include "framework/net/web_request_task.h"

namespace gf {

class IWebRequestAgentHelper {
public:
    virtual ~IWebRequestAgentHelper() = default;
    std::function<void(const WebRequestAgentHelperCompleteEventArgs&)>
        WebRequestAgentHelperComplete;
    std::function<void(const WebRequestAgentHelperErrorEventArgs&)> WebRequestAgentHelperError;

    virtual void Request(const std::string& uri, const std::optional<HttpHeaders>& headers) = 0;
    virtual void Request(const std::string& uri, const std::string& postData,
                         const std::optional<HttpHeaders>& headers) = 0;
    virtual void Reset() = 0;
    virtual void Shutdown() = 0;
};

class WebRequestAgentHelperBase : public eng::Component, public IWebRequestAgentHelper {
protected:
    void awake() override { object().keepAcrossLoads(); }
};

// The helper over the engine's web requests: POST with a raw body or GET, the fixed
// "Content-Type", then the task's headers.
class EngineWebRequestAgentHelper : public WebRequestAgentHelperBase {
    ENG_COMPONENT(EngineWebRequestAgentHelper)
public:
    static constexpr const char* ContentType = "application/json;charset=UTF-8";

    void Request(const std::string& uri, const std::optional<HttpHeaders>& headers) override;
    void Request(const std::string& uri, const std::string& postData,
                 const std::optional<HttpHeaders>& headers) override;
    // Drops the request in flight (its transfer is stopped).
    void Reset() override;
    void Shutdown() override;

protected:
    void update() override;
    void onDestroy() override { Reset(); }

private:
    void Send(eng::web::Request request, const std::optional<HttpHeaders>& headers);

    std::shared_ptr<eng::web::Operation> request_;
    double startTime_ = 0;
};

}  // namespace gf
