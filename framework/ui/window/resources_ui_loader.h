// The window module's templates through the resources module (the bundle-manifest mode):
// "UI/<path>" loads as the bundle "ui/<path>.prefab.bundle" with its dependencies and is
// released by the window when it closes; built-in templates come from the engine's assets.
//
//   gf::UIModule::SetLoader(std::make_shared<gf::ResourcesUILoader>());
#pragma once

#include "framework/resources/resources_info.h"
#include "framework/ui/window/ui_loader.h"

namespace gf {

class ResourcesUILoader : public IUILoader {
public:
    void LoadPrefab(const std::string& path, Loaded done) override;
    void UnloadUnusedBundle(const std::string& path) override;
    void Update() override;
    std::shared_ptr<eng::TemplateAsset> LoadBuiltin(const std::string& path) override;

    // Windows holding the template of "UI/<name>": answered loads minus releases.
    int Held(const std::string& path) const;

private:
    AssetsUILoader builtin_;
    // One bundle record serves every window of a template, also a window reopened while the
    // last one still closes: the bundle goes back only when its last holder releases it.
    std::shared_ptr<std::map<std::string, int>> held_ =
        std::make_shared<std::map<std::string, int>>();
};

// A window template held as the resources module's record of its bundle.
class ResourcesTemplateRecord : public UITemplate {
public:
    explicit ResourcesTemplateRecord(std::shared_ptr<ResourcesInfo> info)
        : info_(std::move(info)) {}
    std::string Name() const override;
    eng::Ref<eng::Object> Instantiate(bool active) override { return info_->Instantiate(active); }
    const std::shared_ptr<ResourcesInfo>& Info() const { return info_; }

private:
    std::shared_ptr<ResourcesInfo> info_;
};

}  // namespace gf
