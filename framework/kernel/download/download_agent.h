// Runs one download task through its helper: the bytes go to "<path>.download", flushed in
// steps, moved into place once the lengths add up.
#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "framework/kernel/download/download_agent_helper.h"
#include "framework/kernel/download/download_task.h"

namespace gf {

// An agent owns its file stream but not its helper. Call Initialize once, then Start for a task,
// Update while it runs and Reset before the next task; Shutdown ends its use.
class DownloadAgent : public ITaskAgent<DownloadTask> {
public:
    explicit DownloadAgent(DownloadAgentHelperBase& helper);
    ~DownloadAgent() override;

    // Raised when the temporary file is open and before the request is sent.
    std::function<void(DownloadAgent&)> DownloadAgentStart;
    // The number is the size of the latest chunk, not the total so far.
    std::function<void(DownloadAgent&, int)> DownloadAgentUpdate;
    // Raised after the rename, so the finished file is already at its target path.
    std::function<void(DownloadAgent&, std::int64_t)> DownloadAgentSuccess;
    std::function<void(DownloadAgent&, const std::string&)> DownloadAgentFailure;

    float WaitTime() const { return waitTime_; }
    std::int64_t StartLength() const { return startLength_; }
    std::int64_t DownloadedLength() const { return downloadedLength_; }
    std::int64_t SavedLength() const { return savedLength_; }
    std::int64_t CurrentLength() const { return startLength_ + downloadedLength_; }

    void Initialize() override;
    void Update(float elapseSeconds, float realElapseSeconds) override;
    StartTaskStatus Start(std::shared_ptr<DownloadTask> task) override;
    void Reset() override;
    void Shutdown() override;

private:
    void OnBytes(const DownloadAgentHelperUpdateBytesEventArgs& e);
    void OnLength(const DownloadAgentHelperUpdateLengthEventArgs& e);
    void OnComplete(const DownloadAgentHelperCompleteEventArgs& e);
    void OnError(const DownloadAgentHelperErrorEventArgs& e);
    std::string TempPath() const;

    eng::Ref<DownloadAgentHelperBase> helper_;  // a scene component: reads empty once destroyed
    std::ofstream file_;
    // Bytes written since the last flush.
    int waitFlushSize_ = 0;
    float waitTime_ = 0;
    std::int64_t startLength_ = 0;
    std::int64_t downloadedLength_ = 0;
    // Bytes the stream accepted, counted apart from downloadedLength_ so that the two can be
    // checked against each other.
    std::int64_t savedLength_ = 0;
    // Makes a second Shutdown do nothing.
    bool disposed_ = false;
};

}  // namespace gf
