// The one in-game activity (an event or campaign) the player has entered, and its progress.
//
//   gf::ActivityManager activities;
//   activities.EnterActivity("spring", "春季活动", "2026", 0, 10);
//   activities.ChangeProgress(3, 10);
#pragma once

#include <memory>
#include <string>

namespace gf {

class Activity {
public:
    Activity(std::string id, std::string name, std::string extra, int progress, int target)
        : Id(std::move(id)),
          Name(std::move(name)),
          Extra(std::move(extra)),
          Progress(progress),
          Target(target) {}
    void ChangeProgress(int progress, int target) {
        Progress = progress;
        Target = target;
    }
    std::string Id, Name, Extra;
    int Progress = 0, Target = 0;
};

class ActivityManager {
public:
    void EnterActivity(const std::string& id, const std::string& name, const std::string& extra,
                       int progress, int target);
    void EnterActivity(std::shared_ptr<Activity> activity);
    // Without a current activity only logs.
    void ChangeProgress(int progress, int target);
    const std::shared_ptr<Activity>& CurrentActivity() const { return current_; }

private:
    std::shared_ptr<Activity> current_;
};

}  // namespace gf
