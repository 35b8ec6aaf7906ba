// The records a web request's result callback receives (kind 0 start, 1 success, 2 failure)
// and the ones an agent helper raises. Each is made for one call: copy what you keep.
#pragma once

#include <any>
#include <string>

namespace gf {

enum class WebRequestEventKind { Start = 0, Success = 1, Failure = 2 };

struct WebRequestBaseEventArgs {
    int SerialId = 0;
    std::string WebRequestUri;
    std::any UserData;
};

struct WebRequestStartEventArgs : WebRequestBaseEventArgs {};

struct WebRequestSuccessEventArgs : WebRequestBaseEventArgs {
    std::string bytes;
    const std::string& GetWebResponseBytes() const { return bytes; }
};

struct WebRequestFailureEventArgs : WebRequestBaseEventArgs {
    std::string ErrorMessage;
};

struct WebRequestAgentHelperCompleteEventArgs {
    std::string bytes;
    const std::string& GetWebResponseBytes() const { return bytes; }
};

struct WebRequestAgentHelperErrorEventArgs {
    std::string ErrorMessage;
};

}  // namespace gf
