/*
 * Fills new download tasks with their settings and a fresh serial id, and returns used ones to a
 * blank state.
 */
#include "framework/kernel/download/download_task.h"

namespace gf {

void DownloadTask::Clear() {
    TaskBase::Clear();
    Status = DownloadTaskStatus::Todo;
    DownloadPath.clear();
    DownloadUri.clear();
    FlushSize = 0;
    Timeout = 0;
    // Releases the caller's object even if the task itself is still held somewhere.
    UserData.reset();
}

std::shared_ptr<DownloadTask> DownloadTask::Create(std::string downloadPath,
                                                   std::string downloadUri, int priority,
                                                   int flushSize, float timeout, std::any userData,
                                                   ResultHandler resultCallBack) {
    auto task = std::make_shared<DownloadTask>();
    // The increment comes first, so the first id is 1. The counter has no lock, so tasks must be
    // created on one thread.
    task->Initialize(++serial_, priority, std::move(resultCallBack));
    task->DownloadPath = std::move(downloadPath);
    task->DownloadUri = std::move(downloadUri);
    task->FlushSize = flushSize;
    task->Timeout = timeout;
    task->UserData = std::move(userData);
    return task;
}

}  // namespace gf
