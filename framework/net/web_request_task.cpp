/*
 * Builds a web request task from its parts and returns it to its defaults. Create is where serial
 * numbers are dealt out, and Clear also resets the base part of the task.
 */
#include "framework/net/web_request_task.h"

namespace gf {

std::shared_ptr<WebRequestTask> WebRequestTask::Create(
    std::string uri, std::optional<std::string> postData, int priority, float timeout,
    std::any userData, std::optional<HttpHeaders> headers, ResultHandler callback) {
    auto task = std::make_shared<WebRequestTask>();
    // Counting starts at 1, so a serial number is not mistaken for the -1 the manager answers for
    // an empty URI.
    task->Initialize(++serial_, priority, std::move(callback));
    task->WebRequestUri = std::move(uri);
    task->PostData = std::move(postData);
    task->Timeout = timeout;
    task->UserData = std::move(userData);
    task->HttpHead = std::move(headers);
    return task;
}

void WebRequestTask::Clear() {
    TaskBase::Clear();
    Status = WebRequestTaskStatus::Todo;
    WebRequestUri.clear();
    PostData.reset();
    UserData.reset();
    HttpHead.reset();
    Timeout = 0;
}

}  // namespace gf
