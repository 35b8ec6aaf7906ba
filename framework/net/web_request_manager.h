// WebRequestManager: the program's queue of HTTP requests. Each request becomes a task run by
// a pooled agent (made on demand, at most WorkingTaskCapacity), carries the common headers set
// here (the login token among them) and times out after Timeout seconds of unscaled time.
//
//   auto& web = gf::WebRequestManager::Instance();             // object "WebRequestManager"
//   web.SetRequestHeader("token", token);                      // logged masked
//   int id = web.AddWebRequest(url, record, [](int kind, const std::any& e) {
//       if (kind == 1) use(std::any_cast<gf::WebRequestSuccessEventArgs>(e).bytes);
//   }, protocol);
//
// A task with a body is a POST, one without a GET. An empty URI is logged and registers
// nothing (the answer is -1). Main thread only.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/data/task_pool.h"
#include "framework/net/web_request_agent.h"
#include "framework/net/web_request_task.h"

namespace gf {

class IRequesData;

class WebRequestManager : public eng::Component {
    ENG_COMPONENT(WebRequestManager)
public:
    using Callback = TaskBase::ResultHandler;
    static constexpr std::size_t MaxQuietBodyBytes = 10240;

    static WebRequestManager& Instance();
    static bool HasInstance() { return static_cast<bool>(instance_); }

    // The core form; the others fill in no body, priority 0 and no user data.
    int AddWebRequest(const std::string& uri, std::optional<std::string> postData, int priority,
                      std::any userData, Callback callback);
    int AddWebRequest(const std::string& uri, Callback callback) {
        return AddWebRequest(uri, std::nullopt, 0, {}, std::move(callback));
    }
    int AddWebRequest(const std::string& uri, int priority, Callback callback) {
        return AddWebRequest(uri, std::nullopt, priority, {}, std::move(callback));
    }
    int AddWebRequest(const std::string& uri, std::any userData, Callback callback) {
        return AddWebRequest(uri, std::nullopt, 0, std::move(userData), std::move(callback));
    }
    int AddWebRequestBytes(const std::string& uri, std::string postData, int priority,
                           Callback callback) {
        return AddWebRequest(uri, std::move(postData), priority, {}, std::move(callback));
    }
    // A record form: a present record is written as JSON and posted.
    int AddWebRequest(const std::string& uri, const IRequesData* record, int priority,
                      Callback callback);
    // The form of the HTTP layer: logs the body, and an error line when it exceeds 10 KB.
    int AddWebRequest(const std::string& uri, const IRequesData* record, Callback callback,
                      std::any userData);
    // A text body: empty or absent gives a GET.
    int AddWebRequestText(const std::string& uri, const std::optional<std::string>& text,
                          Callback callback, std::any userData);

    bool RemoveWebRequest(int serialId) { return taskPool_.RemoveTask(serialId); }
    void RemoveAllWebRequests() { taskPool_.RemoveAllTasks(); }
    std::vector<TaskInfo> GetAllWebRequestInfos() const { return taskPool_.GetAllTaskInfos(); }

    void SetRequestHeader(const std::string& name, const std::string& value);
    void ClearRequestHeader();
    const std::optional<HttpHeaders>& RequestHeaders() const { return requestHeaders_; }

    // Seconds; applies to tasks added afterwards.
    float Timeout = 30;
    int WorkingTaskCapacity() const { return taskPool_.Capacity; }
    void SetWorkingTaskCapacity(int capacity) { taskPool_.Capacity = capacity; }
    int FreeAgentCount() const { return taskPool_.FreeAgentCount(); }
    int WorkingAgentCount() const { return taskPool_.WorkingAgentCount(); }
    int TotalAgentCount() const { return taskPool_.TotalAgentCount(); }
    int WaitingTaskCount() const { return taskPool_.WaitingTaskCount(); }

    void Shutdown();

protected:
    void update() override;
    void onDestroy() override;

private:
    void AddAgent();
    template <class E>
    static void Report(WebRequestAgent& agent, int kind, E args);

    TaskPool<WebRequestTask> taskPool_;
    std::optional<HttpHeaders> requestHeaders_;
    static inline eng::Ref<WebRequestManager> instance_;
};

}  // namespace gf
