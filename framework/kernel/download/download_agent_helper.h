// What drives one web transfer for a download agent: it raises received bytes and lengths as
// they arrive and one completion or error at the end. Helpers are scene objects kept across
// scene loads.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/web/web.h"
#include "framework/kernel/download/download_events.h"

namespace gf {

class IDownloadAgentHelper {
public:
    virtual ~IDownloadAgentHelper() = default;
    std::function<void(const DownloadAgentHelperUpdateBytesEventArgs&)>
        DownloadAgentHelperUpdateBytes;
    std::function<void(const DownloadAgentHelperUpdateLengthEventArgs&)>
        DownloadAgentHelperUpdateLength;
    std::function<void(const DownloadAgentHelperCompleteEventArgs&)> DownloadAgentHelperComplete;
    std::function<void(const DownloadAgentHelperErrorEventArgs&)> DownloadAgentHelperError;

    virtual void Download(const std::string& downloadUri, std::any userData) = 0;
    virtual void Download(const std::string& downloadUri, int fromPosition, std::any userData) = 0;
    virtual void Download(const std::string& downloadUri, int fromPosition, int toPosition,
                          std::any userData) = 0;
    virtual void Reset() = 0;
    virtual void Shutdown() = 0;
};

class DownloadAgentHelperBase : public eng::Component, public IDownloadAgentHelper {
public:
    static constexpr int RangeNotSatisfiableErrorCode = 416;

protected:
    void awake() override { object().keepAcrossLoads(); }
};

// The helper over the engine's web requests.
class WebDownloadAgentHelper : public DownloadAgentHelperBase {
    ENG_COMPONENT(WebDownloadAgentHelper)
public:
    void Download(const std::string& downloadUri, std::any userData) override;
    void Download(const std::string& downloadUri, int fromPosition, std::any userData) override;
    void Download(const std::string& downloadUri, int fromPosition, int toPosition,
                  std::any userData) override;
    void Reset() override;
    void Shutdown() override;

protected:
    void update() override;

private:
    bool HandlersReady() const;
    void Send(const std::string& uri, std::string range);

    std::shared_ptr<eng::web::Operation> request_;
    std::uint64_t received_ = 0;
    int generation_ = 0;
};

}  // namespace gf
