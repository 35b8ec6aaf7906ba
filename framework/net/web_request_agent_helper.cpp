/*
 * Sends one HTTP request through the engine and reports its end through one of two callbacks. Both
 * Request forms lead to Send, which drops an earlier request, adds the size limit and headers and
 * notes the start time; update then polls for the end. A non-empty request_ is what marks a
 * transfer as in flight. Both update and Reset empty it, so a result is delivered at most once and
 * a dropped request reports nothing.
 */
#include "framework/net/web_request_agent_helper.h"

#include <cmath>

#include "engine/core/player.h"
#include "engine/core/world.h"
#include "framework/data/clog.h"
#include "framework/net/http_messages.h"
#include "framework/net/net_hooks.h"

namespace gf {

void EngineWebRequestAgentHelper::Request(const std::string& uri,
                                          const std::optional<HttpHeaders>& headers) {
    if (!WebRequestAgentHelperComplete || !WebRequestAgentHelperError) {
        CLog::Error("Web request agent helper handler is invalid.");
        return;
    }
    Send(eng::web::Request{.url = uri, .method = eng::web::Method::Get}, headers);
}

void EngineWebRequestAgentHelper::Request(const std::string& uri, const std::string& postData,
                                          const std::optional<HttpHeaders>& headers) {
    if (!WebRequestAgentHelperComplete || !WebRequestAgentHelperError) return;
    Send(eng::web::Request{.url = uri, .method = eng::web::Method::Post, .body = postData},
         headers);
}

void EngineWebRequestAgentHelper::Send(eng::web::Request request,
                                       const std::optional<HttpHeaders>& headers) {
    Reset();
    // An answer over the limit is refused by the transfer itself, before anything holds it.
    request.maxBody = MaxAnswerBytes;
    request.headers.emplace_back("Content-Type", ContentType);
    // The task's headers follow the fixed one in name order, since HttpHeaders is a sorted map.
    if (headers)
        for (const auto& [name, value] : *headers) request.headers.emplace_back(name, value);
    startTime_ = eng::time().unscaledTime;
    request_ = eng::web::send(std::move(request));
}

void EngineWebRequestAgentHelper::update() {
    if (!request_ || !request_->isDone()) return;
    // Taken out of the member before the callbacks run: the agent's handlers call Reset, which
    // would otherwise abort this request and release the response that r refers to.
    auto request = std::move(request_);
    const auto& r = request->response();
    if (r.status == eng::web::Status::Aborted) return;
    // Seconds become whole milliseconds, so 1.25 s is reported as 1250.
    const int ms = static_cast<int>(std::lround((eng::time().unscaledTime - startTime_) * 1000.0));
    const std::string& url = request->request().url;
    if (!r.ok()) {
        NetLinks::ReportGameNetInfo(0, url, "0", r.isNetworkError() ? 1 : 2, r.error, ms);
        if (WebRequestAgentHelperError) WebRequestAgentHelperError({r.error});
        return;
    }
    NetLinks::ReportGameNetInfo(0, url, "1", 0, "", ms);
    if (WebRequestAgentHelperComplete) WebRequestAgentHelperComplete({r.body});
}

void EngineWebRequestAgentHelper::Reset() {
    if (request_) request_->abort();
    request_.reset();
}

// Destroying the object leads to onDestroy and a second Reset, which does nothing because request_
// is already empty.
void EngineWebRequestAgentHelper::Shutdown() {
    CLog::Log("摧毁下载辅助器");
    Reset();
    eng::destroy(&object());
}

}  // namespace gf
