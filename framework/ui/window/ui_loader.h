// Where the window module gets its templates: "UI/..." paths loaded asynchronously (answered in
// a later frame), released again by path, and the built-in templates read at once.
//
//   gf::UIModule::SetLoader(std::make_shared<gf::AssetsUILoader>());  // the engine's assets
//
// The resources module plugs in through the same interface.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"

namespace gf {

// A loaded template as the loader keeps it (the resource record of the window).
class UITemplate {
public:
    virtual ~UITemplate() = default;
    virtual std::string Name() const = 0;
    // A copy named as the template, at the top of the active scene; empty when it fails.
    virtual eng::Ref<eng::Object> Instantiate(bool active) = 0;
};

class IUILoader {
public:
    using Loaded = std::function<void(std::shared_ptr<UITemplate>)>;
    virtual ~IUILoader() = default;
    // "UI/<name>"; done gets nothing when the template cannot be had. Never answers inside the
    // call.
    virtual void LoadPrefab(const std::string& path, Loaded done) = 0;
    // The window that loaded "UI/<name>.prefab" no longer uses it.
    virtual void UnloadUnusedBundle(const std::string& path) = 0;
    // Gives queued loads a turn at once (the window module asks after requesting the root).
    virtual void Update() {}
    // A template of the built-in resources, read at once; nothing when absent.
    virtual std::shared_ptr<eng::TemplateAsset> LoadBuiltin(const std::string& path) = 0;
};

// A template asset made ready for instantiation.
class TemplateAssetRecord : public UITemplate {
public:
    explicit TemplateAssetRecord(std::shared_ptr<eng::TemplateAsset> asset)
        : asset_(std::move(asset)) {}
    std::string Name() const override;
    eng::Ref<eng::Object> Instantiate(bool active) override;
    const std::shared_ptr<eng::TemplateAsset>& Asset() const { return asset_; }

private:
    std::shared_ptr<eng::TemplateAsset> asset_;
};

// Loads through the player's eng::Assets (bundles named by the content rules) and answers in the
// next frame; counts what it holds per path.
class AssetsUILoader : public IUILoader {
public:
    void LoadPrefab(const std::string& path, Loaded done) override;
    void UnloadUnusedBundle(const std::string& path) override;
    std::shared_ptr<eng::TemplateAsset> LoadBuiltin(const std::string& path) override;

    // Loads answered minus releases, by "UI/<name>" path.
    int Held(const std::string& path) const;

private:
    std::map<std::string, int> held_;
};

}  // namespace gf
