// The worker thread: one curl multi handle driving every transfer.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/web/transfer.h"

namespace eng::web {

class Worker {
public:
    Worker();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Thread-safe.
    // caFile empty: the system's trusted certificates.
    void start(const Request& request, std::shared_ptr<Shared> shared,
               const std::filesystem::path& caFile);
    void wake();

private:
    void run();
    void adoptNew();
    void dropAborted();
    bool collectFinished();

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;  // guarded by mutex_
    std::vector<std::unique_ptr<Transfer>> active_;    // worker thread only
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace eng::web
