// The worker thread: plain local reads served directly, and one curl multi handle driving
// every other transfer, made with the first of them (the library loads then, not before).
#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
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
    struct LocalRead {
        std::string path;
        std::uint64_t maxBody = 0;
        Request request;  // handed to curl when the path is not a regular file
        std::shared_ptr<Shared> shared;
        std::filesystem::path caFile;
    };
    void run();
    void readLocal();
    void adoptNew();
    void dropAborted();
    bool collectFinished();
    // The multi handle, made on first use; null with the reason when curl cannot load.
    CURLM* multi(std::string& error);
    void startTransfer(const Request& request, std::shared_ptr<Shared> shared,
                       const std::filesystem::path& caFile);

    std::mutex mutex_;
    std::condition_variable woken_;                    // with mutex_, until curl runs
    bool wakeSeen_ = false;                            // guarded by mutex_
    CURLM* multi_ = nullptr;                           // guarded by mutex_; set once
    std::vector<LocalRead> local_;                     // guarded by mutex_
    std::vector<std::unique_ptr<Transfer>> incoming_;  // guarded by mutex_
    std::vector<std::unique_ptr<Transfer>> active_;    // worker thread only
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace eng::web
