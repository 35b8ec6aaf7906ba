// A sliding-window download speed: lengths recorded in nodes of one update interval, nodes
// older than the record interval dropped, the speed refreshed once per update interval.
#pragma once

#include <list>

namespace gf {

class DownloadCounter {
public:
    DownloadCounter(float updateInterval, float recordInterval);

    float UpdateInterval() const { return updateInterval_; }
    void SetUpdateInterval(float seconds);
    float RecordInterval() const { return recordInterval_; }
    void SetRecordInterval(float seconds);
    float CurrentSpeed() const { return currentSpeed_; }

    void RecordDownloadedLength(int downloadedLength);
    void Update(float elapseSeconds, float realElapseSeconds);
    void Reset();
    void Shutdown() { Reset(); }

private:
    struct Node {
        int downloadedLength;
        float elapseSeconds;
    };
    std::list<Node> nodes_;
    float updateInterval_;
    float recordInterval_;
    float currentSpeed_ = 0;
    float accumulator_ = 0;
    float timeLeft_ = 0;
};

}  // namespace gf
