// The asset-package system's load handles as the framework hands them to callbacks: the loaded
// object, the caller's arguments, copies of a loaded template.
#pragma once

#include <memory>

#include "engine/assets/package.h"
#include "framework/resources/resources_info.h"

namespace gf {

class YOAssetHandle : public IResCallBackInfo {
public:
    explicit YOAssetHandle(std::shared_ptr<eng::pkg::AssetHandle> handle)
        : handle_(std::move(handle)) {}

    std::shared_ptr<eng::Asset> mainObject() override {
        return handle_ && handle_->succeeded() ? handle_->assetObject() : nullptr;
    }
    // A copy of the loaded template, active or not; empty without one.
    eng::Ref<eng::Object> Instantiate(bool active) override;
    using IResCallBackInfo::Instantiate;
    const Args& args() const override { return args_; }
    void SetArgs(Args a) { args_ = std::move(a); }

    bool IsDone() const { return handle_ && handle_->isDone(); }
    bool Succeeded() const { return handle_ && handle_->succeeded(); }
    const std::string& Error() const;
    const std::vector<std::shared_ptr<eng::Asset>>& AllAssetObjects() const;
    void Release() {
        if (handle_) handle_->release();
    }
    const std::shared_ptr<eng::pkg::AssetHandle>& Handle() const { return handle_; }

private:
    std::shared_ptr<eng::pkg::AssetHandle> handle_;
    Args args_;
};

class YOSceneHandle {
public:
    explicit YOSceneHandle(std::shared_ptr<eng::pkg::SceneHandle> handle)
        : handle_(std::move(handle)) {}
    bool IsDone() const { return handle_ && handle_->isDone(); }
    bool Succeeded() const { return handle_ && handle_->succeeded(); }
    eng::Scene* Scene() const { return handle_ ? handle_->scene() : nullptr; }
    std::string Error() const { return handle_ ? handle_->error() : std::string(); }
    const Args& args() const { return args_; }
    void SetArgs(Args a) { args_ = std::move(a); }

private:
    std::shared_ptr<eng::pkg::SceneHandle> handle_;
    Args args_;
};

}  // namespace gf
