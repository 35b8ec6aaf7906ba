#include "framework/kernel/activity/activity_manager.h"

#include "framework/data/clog.h"

namespace gf {

void ActivityManager::EnterActivity(const std::string& id, const std::string& name,
                                    const std::string& extra, int progress, int target) {
    current_ = std::make_shared<Activity>(id, name, extra, progress, target);
}

void ActivityManager::EnterActivity(std::shared_ptr<Activity> activity) {
    current_ = std::move(activity);
}

void ActivityManager::ChangeProgress(int progress, int target) {
    if (!current_) {
        CLog::Log(std::string("Activity:请先进入某个活动"));
        return;
    }
    current_->ChangeProgress(progress, target);
}

}  // namespace gf
