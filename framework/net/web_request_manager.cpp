/*
 * Turns calls for HTTP requests into queued tasks and runs them on a pool of agents. The
 * AddWebRequest forms defined here lead to the core one, which may add an agent, copies the
 * current headers into a new task and queues it. The pool advances in update, and the agents'
 * events come back through Report, which hands the task's callback a kind and a matching record.
 * Shutdown and onDestroy both shut the pool down.
 */
#include "framework/net/web_request_manager.h"

#include <fmt/format.h>

#include "engine/core/player.h"
#include "engine/core/world.h"
#include "framework/data/clog.h"
#include "framework/data/secret_mask.h"
#include "framework/kernel/core/scene_utils.h"
#include "framework/net/http_types.h"

namespace gf {

// Tries the cached reference, then a scene object of this name, then a new object. getOrAdd also
// covers an object that was found but lacks the component.
WebRequestManager& WebRequestManager::Instance() {
    if (auto* m = instance_.get()) return *m;
    eng::Object* object = eng::world().find("WebRequestManager");
    if (!object) object = eng::Object::create("WebRequestManager").get();
    object->keepAcrossLoads();
    auto& manager = object->getOrAdd<WebRequestManager>();
    instance_ = eng::Ref<WebRequestManager>(&manager);
    return manager;
}

int WebRequestManager::AddWebRequest(const std::string& uri, std::optional<std::string> postData,
                                     int priority, std::any userData, Callback callback) {
    if (uri.empty()) {
        CLog::Error("无效的web地址");
        return -1;
    }
    // When the pool is full this still calls AddAgent, which logs the limit and adds nothing. With
    // Capacity 4, four agents and none free, 4 <= 4 enters and 4 >= 4 returns there; the task is
    // queued all the same.
    if (taskPool_.FreeAgentCount() == 0 && taskPool_.TotalAgentCount() <= taskPool_.Capacity)
        AddAgent();
    auto task = WebRequestTask::Create(uri, std::move(postData), priority, Timeout,
                                       std::move(userData), requestHeaders_, std::move(callback));
    // Read before the move below empties the pointer.
    const int id = task->SerialId;
    taskPool_.AddTask(std::move(task));
    return id;
}

int WebRequestManager::AddWebRequest(const std::string& uri, const IRequesData* record,
                                     int priority, Callback callback) {
    // A null record leaves the body absent, which makes the request a GET.
    std::optional<std::string> body;
    if (record) body = record->ToJson();
    return AddWebRequest(uri, std::move(body), priority, {}, std::move(callback));
}

int WebRequestManager::AddWebRequest(const std::string& uri, const IRequesData* record,
                                     Callback callback, std::any userData) {
    std::optional<std::string> body;
    if (record) {
        body = record->ToJson();
        CLog::Log("AddWebRequest:" + *body);
        // The size is in bytes: 10240 stays quiet and 10241 logs the error. The request is sent
        // either way.
        if (CLog::IsShowLog() && body->size() > MaxQuietBodyBytes)
            CLog::Error(uri, "传输的数据大于10KB，请优化数据存储:" + *body);
    }
    return AddWebRequest(uri, std::move(body), 0, std::move(userData), std::move(callback));
}

int WebRequestManager::AddWebRequestText(const std::string& uri,
                                         const std::optional<std::string>& text, Callback callback,
                                         std::any userData) {
    std::optional<std::string> body;
    // An empty text must stay absent here, since an empty body that is present would be posted.
    if (text && !text->empty()) body = *text;
    return AddWebRequest(uri, std::move(body), 0, std::move(userData), std::move(callback));
}

void WebRequestManager::AddAgent() {
    if (taskPool_.TotalAgentCount() >= taskPool_.Capacity) {
        CLog::FrameworkLog(
            fmt::format("当前任务池最大任务代理数量为[{0}],已达到最大上线", taskPool_.Capacity));
        return;
    }
    auto& helper = Helper::CreateHelper<EngineWebRequestAgentHelper>();
    auto agent = std::make_shared<WebRequestAgent>(helper);
    // The handlers capture nothing and receive the agent as an argument, so the pool's agents hold
    // no pointer to this manager through them.
    agent->WebRequestAgentStart = [](WebRequestAgent& a) {
        Report(a, 0, WebRequestStartEventArgs{});
    };
    agent->WebRequestAgentSuccess = [](WebRequestAgent& a, const std::string& bytes) {
        WebRequestSuccessEventArgs e;
        e.bytes = bytes;
        Report(a, 1, std::move(e));
    };
    agent->WebRequestAgentFailure = [](WebRequestAgent& a, const std::string& error) {
        WebRequestFailureEventArgs e;
        e.ErrorMessage = error;
        Report(a, 2, std::move(e));
    };
    taskPool_.AddAgent(std::move(agent));
}

// Fills in the fields common to the three records and wraps the record in std::any. The any holds
// exactly E, so a receiver must cast to the record type that belongs to the kind; a cast to
// WebRequestBaseEventArgs throws std::bad_any_cast.
template <class E>
void WebRequestManager::Report(WebRequestAgent& agent, int kind, E args) {
    auto task = agent.Task;  // the callback may remove the task
    if (!task || !task->ResultCallBack) return;
    args.SerialId = task->SerialId;
    args.WebRequestUri = task->WebRequestUri;
    args.UserData = task->UserData;
    // A copy, so the function stays alive while it runs, whatever happens to the task's own one.
    auto callback = task->ResultCallBack;
    callback(kind, std::any(std::move(args)));
}

void WebRequestManager::SetRequestHeader(const std::string& name, const std::string& value) {
    // The token is a credential: the line keeps its name, never its value.
    CLog::NetLog("设置Header[" + name + "]：" + (IsSecretKey(name) ? std::string(kMasked) : value));
    if (!requestHeaders_) requestHeaders_.emplace();
    (*requestHeaders_)[name] = value;
}

void WebRequestManager::ClearRequestHeader() {
    // The map is emptied but stays present, so tasks added next carry an empty header map rather
    // than none.
    if (requestHeaders_) requestHeaders_->clear();
}

void WebRequestManager::update() {
    const auto& t = eng::time();
    taskPool_.Update(t.deltaTime, t.unscaledDeltaTime);
}

void WebRequestManager::Shutdown() {
    taskPool_.Shutdown();
    instance_.reset();
    eng::destroy(&object());
}

void WebRequestManager::onDestroy() {
    taskPool_.Shutdown();
    // The test keeps a late destruction from clearing a reference to a newer manager.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace gf
