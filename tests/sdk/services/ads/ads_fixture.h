// The services on the simulated device, with the ads manager's bus events and video outcomes
// recorded as text.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tests/sdk/services/services_fixture.h"

class AdsTest : public ServicesTest {
protected:
    using Lines = std::vector<std::string>;

    AdsTest() {
        for (const char* name :
             {"GF_ShowAdsVideo", "GF_AdsPlayCallBack", "VideoButtonStatus", "GF_ShowInterst"})
            gf::MsgDispatcher::AddEventListener(name, [this, name](const gf::Args& a) {
                std::string text = name;
                if (const bool* ok = std::any_cast<bool>(&a[0]))
                    text += *ok ? "(true)" : "(false)";
                else if (const std::string* s = std::any_cast<std::string>(&a[0]))
                    text += "(" + *s + ")";
                events.push_back(text);
            });
        runFor(0.2);  // the device's readiness answer at start
        events.clear();
        mark();
    }

    double now() { return player.time().unscaledTime; }
    // Frames of at most 50 ms until the unscaled clock reads exactly `target`.
    void runTo(double target) {
        while (now() < target) {
            player.setNextFrameTime(std::min(0.05, target - now()));
            player.frame();
        }
    }
    void runFor(double seconds) { runTo(now() + seconds); }

    // A video callback that records "tag:flag:true|false".
    sdk::AdsManager::VideoCallback outcome(std::string tag) {
        return [this, tag](const std::string& flag, bool ok) {
            outcomes.push_back(tag + ":" + flag + ":" + (ok ? "true" : "false"));
        };
    }
    std::size_t count(const std::string& event) const {
        return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
    }

    Lines events;
    Lines outcomes;
};
