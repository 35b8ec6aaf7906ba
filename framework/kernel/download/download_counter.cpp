/*
 * Measures download speed over a sliding window: received lengths gather in short time buckets,
 * and each tick ages the buckets, drops expired ones and periodically divides what is left by the
 * time covered. A recorded length shows in the speed only after a later tick. Changing either
 * interval discards everything measured so far.
 */
#include "framework/kernel/download/download_counter.h"

#include <algorithm>

#include "framework/kernel/core/game_frame_exception.h"

namespace gf {

DownloadCounter::DownloadCounter(float updateInterval, float recordInterval)
    : updateInterval_(updateInterval), recordInterval_(recordInterval) {
    if (updateInterval <= 0) throw GameFrameException("Update interval is invalid.");
    if (recordInterval <= 0) throw GameFrameException("Record interval is invalid.");
    Reset();
}

void DownloadCounter::SetUpdateInterval(float seconds) {
    if (seconds <= 0) throw GameFrameException("Update interval is invalid.");
    updateInterval_ = seconds;
    Reset();
}

void DownloadCounter::SetRecordInterval(float seconds) {
    if (seconds <= 0) throw GameFrameException("Record interval is invalid.");
    recordInterval_ = seconds;
    Reset();
}

void DownloadCounter::RecordDownloadedLength(int downloadedLength) {
    if (downloadedLength <= 0) return;
    // The newest node takes lengths until it is one update interval old; new nodes go to the back,
    // so the oldest is in front.
    if (!nodes_.empty() && nodes_.back().elapseSeconds < updateInterval_)
        nodes_.back().downloadedLength += downloadedLength;
    else
        nodes_.push_back({downloadedLength, 0});
}

void DownloadCounter::Update(float, float realElapseSeconds) {
    if (nodes_.empty()) return;
    // The divisor grows with the window up to its full width: a total of 3000 after 3 seconds
    // gives 1000, not 300.
    accumulator_ = std::min(accumulator_ + realElapseSeconds, recordInterval_);
    timeLeft_ -= realElapseSeconds;
    for (auto& n : nodes_) n.elapseSeconds += realElapseSeconds;
    while (!nodes_.empty() && nodes_.front().elapseSeconds >= recordInterval_) nodes_.pop_front();
    if (nodes_.empty()) {
        Reset();
        return;
    }
    if (timeLeft_ <= 0) {
        long long total = 0;
        for (auto& n : nodes_) total += n.downloadedLength;
        currentSpeed_ = accumulator_ > 0 ? static_cast<float>(total) / accumulator_ : 0;
        // Adding keeps the overshoot: with an interval of 1, -0.2 becomes 0.8.
        timeLeft_ += updateInterval_;
    }
}

void DownloadCounter::Reset() {
    nodes_.clear();
    currentSpeed_ = 0;
    accumulator_ = 0;
    timeLeft_ = 0;
}

}  // namespace gf
