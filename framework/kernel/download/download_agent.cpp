/*
 * Downloads one file at a time. Start opens the temporary file and hands the address to the
 * helper, whose callbacks then write bytes and count lengths until OnComplete renames the file
 * over the target. Failures after a task is accepted, the time-out in Update among them, end in
 * OnError, which stops the helper, closes the file and reports. Initialize must come before Start,
 * because the web helper sends nothing until its four handlers are set.
 */
#include "framework/kernel/download/download_agent.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_exception.h"

namespace gf {

namespace fs = std::filesystem;

DownloadAgent::DownloadAgent(DownloadAgentHelperBase& helper) : helper_(&helper) {}

DownloadAgent::~DownloadAgent() {
    if (file_.is_open()) file_.close();
    // The helper outlives an agent dropped without a shutdown: it must not call back into it.
    if (auto* helper = helper_.get()) {
        helper->DownloadAgentHelperUpdateBytes = nullptr;
        helper->DownloadAgentHelperUpdateLength = nullptr;
        helper->DownloadAgentHelperComplete = nullptr;
        helper->DownloadAgentHelperError = nullptr;
    }
}

void DownloadAgent::Initialize() {
    if (!helper_) return;
    // The handlers capture this, so they must be cleared before the agent goes away; Shutdown and
    // the destructor both do it.
    helper_->DownloadAgentHelperUpdateBytes = [this](const auto& e) { OnBytes(e); };
    helper_->DownloadAgentHelperUpdateLength = [this](const auto& e) { OnLength(e); };
    helper_->DownloadAgentHelperComplete = [this](const auto& e) { OnComplete(e); };
    helper_->DownloadAgentHelperError = [this](const auto& e) { OnError(e); };
}

std::string DownloadAgent::TempPath() const {
    return fmt::format("{0}.download", Task->DownloadPath);
}

StartTaskStatus DownloadAgent::Start(std::shared_ptr<DownloadTask> task) {
    // A null task is the caller's mistake and throws to the caller, while the standard exceptions
    // raised in the block below become an OnError report.
    if (!task) throw GameFrameException("Task is invalid.");
    Task = std::move(task);
    Task->Status = DownloadTaskStatus::Doing;
    try {
        fs::path temp = TempPath();
        std::error_code ec;
        if (fs::exists(temp)) fs::remove(temp);
        fs::path dir = fs::path(Task->DownloadPath).parent_path();
        // A bare file name such as "a.bin" has an empty parent path, and there is no directory to
        // create for it.
        if (!dir.empty() && !fs::exists(dir)) fs::create_directories(dir);
        file_.open(temp, std::ios::binary | std::ios::trunc);
        if (!file_)
            throw std::runtime_error("cannot write " + temp.string() + ": " + std::strerror(errno));
        savedLength_ = startLength_ = downloadedLength_ = 0;
        if (DownloadAgentStart) DownloadAgentStart(*this);
        // The reference reads empty once the helper's scene object is destroyed; throwing sends
        // this through the same report as a file error.
        if (!helper_) throw std::runtime_error("the download helper is gone");
        if (startLength_ > 0)
            helper_->Download(Task->DownloadUri, static_cast<int>(startLength_), Task->UserData);
        else
            helper_->Download(Task->DownloadUri, Task->UserData);
        return StartTaskStatus::CanResume;
    } catch (const std::exception& e) {
        CLog::DownloadLog(std::string("exception=") + e.what());
        OnError({false, e.what()});
        return StartTaskStatus::UnknownError;
    }
}

void DownloadAgent::OnBytes(const DownloadAgentHelperUpdateBytesEventArgs& e) {
    try {
        file_.write(reinterpret_cast<const char*>(e.Bytes.data() + e.Offset), e.Length);
        if (!file_) throw std::runtime_error("write failed: " + TempPath());
        waitFlushSize_ += e.Length;
        savedLength_ += e.Length;
        // With a FlushSize of 1000 and chunks of 600 bytes, the first chunk leaves 600 waiting;
        // the second makes 1200, which flushes and starts again from 0.
        if (waitFlushSize_ >= Task->FlushSize) {
            file_.flush();
            waitFlushSize_ = 0;
        }
    } catch (const std::exception& ex) {
        OnError({false, ex.what()});
    }
}

void DownloadAgent::OnLength(const DownloadAgentHelperUpdateLengthEventArgs& e) {
    downloadedLength_ += e.DeltaLength;
    if (DownloadAgentUpdate) DownloadAgentUpdate(*this, e.DeltaLength);
}

void DownloadAgent::OnComplete(const DownloadAgentHelperCompleteEventArgs& e) {
    waitTime_ = 0;
    downloadedLength_ = e.Length;
    // Compares what the helper received with what the stream accepted. With a start of 0, 1000
    // bytes reported and 900 saved, the sums differ and the target is left untouched.
    if (startLength_ + e.Length != savedLength_) {
        OnError({false, "Internal download error."});
        return;
    }
    if (helper_) helper_->Reset();
    // Closing writes out what is still buffered below FlushSize, and Windows may refuse to rename
    // a file that is open.
    file_.close();
    std::error_code ec;
    // The old target is often absent, so this error is ignored: rename overwrites ec, and its
    // result alone decides.
    fs::remove(Task->DownloadPath, ec);
    fs::rename(TempPath(), Task->DownloadPath, ec);
    if (ec) {
        OnError({false, ec.message()});
        return;
    }
    Task->Status = DownloadTaskStatus::Done;
    // The callback must not reset the agent, because Task is used again right after it. The same
    // holds for DownloadAgentFailure.
    if (DownloadAgentSuccess) DownloadAgentSuccess(*this, e.Length);
    Task->Done = true;
}

void DownloadAgent::OnError(const DownloadAgentHelperErrorEventArgs& e) {
    // The transfer is stopped before the file is closed, so no later chunk is written to a closed
    // stream.
    if (helper_) helper_->Reset();
    if (file_.is_open()) file_.close();
    // The web helper asks for deletion when the server answers 416. The agent's own errors pass
    // false and leave the partial file, which the next Start for the same path removes.
    if (e.DeleteDownloading && Task) {
        std::error_code ec;
        fs::remove(TempPath(), ec);
    }
    if (!Task) return;
    Task->Status = DownloadTaskStatus::Error;
    if (DownloadAgentFailure) DownloadAgentFailure(*this, e.ErrorMessage);
    Task->Done = true;
}

void DownloadAgent::Update(float, float realElapseSeconds) {
    if (!Task || Task->Status != DownloadTaskStatus::Doing) return;
    // Counted from the start, not from the last byte: a download longer than the time-out fails.
    waitTime_ += realElapseSeconds;
    if (waitTime_ >= Task->Timeout) {
        CLog::DownloadLog(fmt::format("任务超时了={}", waitTime_));
        OnError({false, "Timeout"});
    }
}

// Needed between tasks: Start does not clear waitTime_ or waitFlushSize_, so 20 seconds left from
// one task would count against the next one's time-out.
void DownloadAgent::Reset() {
    if (helper_) helper_->Reset();
    if (file_.is_open()) file_.close();
    Task.reset();
    waitFlushSize_ = 0;
    waitTime_ = 0;
    startLength_ = downloadedLength_ = savedLength_ = 0;
}

void DownloadAgent::Shutdown() {
    if (disposed_) return;
    disposed_ = true;
    if (file_.is_open()) file_.close();
    auto* helper = helper_.get();
    if (!helper) return;
    // Cleared before the helper shuts down, so nothing it does while closing can call back into
    // this agent. A running task is not reported as failed.
    helper->DownloadAgentHelperUpdateBytes = nullptr;
    helper->DownloadAgentHelperUpdateLength = nullptr;
    helper->DownloadAgentHelperComplete = nullptr;
    helper->DownloadAgentHelperError = nullptr;
    helper->Shutdown();
}

}  // namespace gf
