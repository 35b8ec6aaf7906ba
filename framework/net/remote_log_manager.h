// RemoteLogManager: copies every engine log line, from any thread, into pooled records and
// posts them once a second as one JSON batch to "<Host>/api/logs/collect". Failed batches are
// kept (up to 20) and sent again first; when failures pile up beyond that for 30 seconds
// without a success, the collector stops for the rest of the run.
//
//   gf::RemoteLogManager::Host = "https://logs.example";   // deployment setting, https only
//   gf::RemoteLogManager::Instance();                       // object "RemoteLogManager"
//
// Nothing is collected while the tagged log is switched off or before the device id is known.
// Pending records are capped (the oldest dropped and counted), so an offline device does not
// grow without bound.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/web/web.h"

namespace gf {

class RemoteLogManager : public eng::Component {
    ENG_COMPONENT(RemoteLogManager)
public:
    static constexpr int MaxInFlight = 20;
    static constexpr std::size_t MaxStoredFailures = 20;
    static constexpr double StopDelay = 30;
    static constexpr std::size_t MaxPendingRecords = 10000;
    static constexpr std::size_t MaxAnswerBytes = 64 * 1024;
    static constexpr const char* Path = "/api/logs/collect";
    static constexpr const char* Prefix = "eng:";

    // The collection host, "https://…" with no path; empty: no collector.
    static std::string Host;

    static RemoteLogManager& Instance();
    static bool HasInstance() { return static_cast<bool>(instance_); }
    void Init() {}

    struct Record {
        std::string time, appver, pkg, dev_id, message;
    };

    bool IsActive() const { return inbox_->active.load(std::memory_order_relaxed); }
    int InFlightCount() const { return inFlightCount_; }
    std::size_t FailedBatchCount() const { return failedBatches_.size(); }
    // Failures the stored batches stand for: a batch that fails again counts once more, so
    // an offline collector reaches the limit (and its stop) by resending one batch.
    std::size_t StoredFailures() const { return storedFailures_; }
    bool FailureCapReached() const { return failureCapReached_; }
    // Records dropped because too many were pending.
    std::uint64_t DroppedRecords() const { return inbox_->dropped.load(std::memory_order_relaxed); }
    std::size_t PendingCount();
    // Records made so far (pooled ones are reused, not made again).
    std::size_t RecordsMade();

    // The listener body; public for the benchmark.
    void OnEngineLog(const eng::LogEntry& entry) { inbox_->Take(entry); }

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void SendTick(double now);
    void StopCheck(double now);
    std::string BuildBatch();
    std::string NewUuid();
    struct StoredBatch {
        std::string body;
        std::size_t failures = 0;
    };
    void Upload(StoredBatch batch);
    void OnUploaded(StoredBatch batch, const eng::web::Response& r);
    void Failed(StoredBatch batch);

    // What the logging threads share with the collector. The listener holds it too, so a
    // thread still handing over a line while the component goes finds it alive.
    struct Inbox {
        std::atomic<bool> active{false};
        std::string versionName, packageName, deviceId;  // written before active is set
        std::mutex mutex;                                // guards pending, pool, made
        // Oldest first from pendingHead on; the slots before it are spent (compacted now and
        // then).
        std::vector<std::unique_ptr<Record>> pending;
        std::size_t pendingHead = 0;
        std::vector<std::unique_ptr<Record>> pool;
        std::size_t made = 0;
        std::atomic<std::uint64_t> dropped{0};
        void Take(const eng::LogEntry& entry);
    };

    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    bool started_ = false;
    bool hostOk_ = false;
    std::string url_;

    std::vector<std::unique_ptr<Record>> batch_;  // main thread: records being written
    std::string body_;                            // reused batch text
    std::deque<StoredBatch> failedBatches_;       // oldest first
    std::size_t storedFailures_ = 0;
    int inFlightCount_ = 0;
    double nextSendTime_ = 0;
    double sendInterval_ = 1.0;
    bool failureCapReached_ = false;
    double stopDeadline_ = 0;
    std::uint64_t listener_ = 0;
    std::mt19937_64 random_{std::random_device{}()};
    static inline eng::Ref<RemoteLogManager> instance_;
};

}  // namespace gf
