// One queued web request: URI, optional body, time-out, user data and the headers the manager
// held when it was added (a copy: later header changes do not reach it).
#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/data/task_pool.h"

namespace gf {

enum class WebRequestTaskStatus { Todo = 0, Doing = 1, Done = 2, Error = 3 };

using HttpHeaders = std::map<std::string, std::string>;

class WebRequestTask : public TaskBase {
public:
    // Takes the next serial number (the first task of the run gets 1).
    static std::shared_ptr<WebRequestTask> Create(std::string uri,
                                                  std::optional<std::string> postData, int priority,
                                                  float timeout, std::any userData,
                                                  std::optional<HttpHeaders> headers,
                                                  ResultHandler callback);
    // The serial number the next task gets, minus one.
    static int LastSerial() { return serial_; }

    WebRequestTaskStatus Status = WebRequestTaskStatus::Todo;
    std::string WebRequestUri;
    std::optional<std::string> PostData;  // absent: a GET
    float Timeout = 0;
    std::any UserData;
    std::optional<HttpHeaders> HttpHead;  // absent when the manager held no headers

    std::string Description() const override { return WebRequestUri; }
    void Clear() override;

private:
    static inline int serial_ = 0;
};

}  // namespace gf
