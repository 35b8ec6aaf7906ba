// One download in the pool: where it goes, where it comes from, how it is going.
#pragma once

#include <any>
#include <memory>
#include <string>

#include "framework/data/task_pool.h"

namespace gf {

enum class DownloadTaskStatus { Todo, Doing, Done, Error };

class DownloadTask : public TaskBase {
public:
    DownloadTaskStatus Status = DownloadTaskStatus::Todo;
    std::string DownloadPath;
    std::string DownloadUri;
    int FlushSize = 0;
    float Timeout = 0;
    std::any UserData;

    std::string Description() const override { return DownloadPath; }
    void Clear() override;

    // Serial ids count from 1 for the whole process.
    static std::shared_ptr<DownloadTask> Create(std::string downloadPath, std::string downloadUri,
                                                int priority, int flushSize, float timeout,
                                                std::any userData, ResultHandler resultCallBack);

private:
    static inline int serial_ = 0;
};

}  // namespace gf
