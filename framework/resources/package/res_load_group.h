// A set of assets loaded together in either resource mode: each path (compared lower-cased)
// once, the group's progress after every completion, and a task that ends once every member
// is complete (a failed load counts as complete).
//
//   gf::ResLoadGroup group([](float p) { bar.SetValue(p); });
//   group.AddResLoad("UI/A");
//   group.AddResLoad("Textures/B");
//   co_await group.WaiteComplete();
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/task.h"

namespace gf {

class ResLoader;
class YOAssetHandle;

class ResLoadGroup : public std::enable_shared_from_this<ResLoadGroup> {
public:
    struct ResLoadOne {
        ResLoadGroup* group = nullptr;
        std::string path;
        std::shared_ptr<ResLoader> loader;      // bundle-manifest mode
        std::shared_ptr<YOAssetHandle> handle;  // asset-package mode
        bool IsComplete() const;
    };

    explicit ResLoadGroup(std::function<void(float)> onProgress);
    ResLoadGroup(const ResLoadGroup&) = delete;
    ResLoadGroup& operator=(const ResLoadGroup&) = delete;

    void AddResLoad(const std::string& path);
    // Finishes in the frame every member is complete (at once when they already are).
    eng::Task<void> WaiteComplete();

    const std::map<std::string, std::unique_ptr<ResLoadOne>>& LoadDict() const { return loads_; }
    bool AllDone() const { return allDone_; }
    float Progress();

private:
    void OnOneComplete();

    std::map<std::string, std::unique_ptr<ResLoadOne>> loads_;
    bool allDone_ = false;
    std::function<void(float)> onProgress_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace gf
