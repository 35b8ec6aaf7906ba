/*
 * Loads a set of assets through the loader that AppSetting::UseNewRes selects and works out
 * progress by polling the members instead of counting callbacks. Each completion recomputes and
 * reports the fraction, while the waiting task recomputes it once a frame. Both check a weak
 * reference to alive_ first, so they leave the group alone once it is destroyed.
 */
#include "framework/resources/package/res_load_group.h"

#include "engine/assets/package.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/resources/package/new_res_load_helper.h"
#include "framework/resources/res_load_helper.h"
#include "framework/resources/res_loader.h"

namespace gf {

bool ResLoadGroup::ResLoadOne::IsComplete() const {
    if (handle) return handle->IsDone();
    return loader && loader->isComplete();
}

ResLoadGroup::ResLoadGroup(std::function<void(float)> onProgress)
    : onProgress_(std::move(onProgress)) {}

void ResLoadGroup::AddResLoad(const std::string& path) {
    std::string key = eng::pkg::lowerAscii(path);
    if (loads_.count(key)) return;
    auto one = std::make_unique<ResLoadOne>();
    one->group = this;
    one->path = key;
    ResLoadOne& ref = *one;
    loads_.emplace(key, std::move(one));
    std::weak_ptr<bool> alive = alive_;
    auto done = [this, alive] {
        if (!alive.expired()) OnOneComplete();
    };
    if (AppSetting::UseNewRes)
        ref.handle =
            NewResLoadHelper::LoadAsset(key, [done](std::shared_ptr<YOAssetHandle>) { done(); });
    else
        ref.loader =
            ResLoadHelper::LoadAsset(key, [done](std::shared_ptr<ResourcesInfo>) { done(); });
    // A load that refused at once (no module) has no member to wait for.
    if (!ref.handle && !ref.loader) loads_.erase(key);
}

// Also refreshes allDone_, which the waiting task relies on. One member done out of four gives
// 0.25; an empty group counts as done and gives 1.
float ResLoadGroup::Progress() {
    std::size_t complete = 0;
    for (const auto& [path, one] : loads_)
        if (one->IsComplete()) ++complete;
    allDone_ = complete == loads_.size();
    return loads_.empty() ? 1.0f : static_cast<float>(complete) / static_cast<float>(loads_.size());
}

void ResLoadGroup::OnOneComplete() {
    float p = Progress();
    if (onProgress_) onProgress_(p);
}

eng::Task<void> ResLoadGroup::WaiteComplete() {
    Progress();
    std::weak_ptr<bool> alive = alive_;
    // The alive test stands first because allDone_ may only be read while the group exists.
    while (!alive.expired() && !allDone_) {
        co_await eng::wait::nextFrame();
        if (!alive.expired()) Progress();
    }
}

}  // namespace gf
