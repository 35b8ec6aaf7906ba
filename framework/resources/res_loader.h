// The resources module's loaders: one per bundle name, remembering who waits for it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "framework/kernel/core/args.h"
#include "framework/resources/resources_info.h"

namespace gf {

class ResourcesModule;

enum class LoadState { State_None = 0, State_Loading = 1, State_Error = 2, State_Complete = 3 };

using LoadAssetCompleteHandler = std::function<void(std::shared_ptr<ResourcesInfo>)>;
using LoadProgressHandler = std::function<void(float)>;

// A loader must be owned by a shared_ptr before it is started or completed, because those steps
// call shared_from_this, which throws without an owner.
class ResLoader : public std::enable_shared_from_this<ResLoader> {
public:
    ResLoader();
    virtual ~ResLoader() = default;

    virtual void LoadBundle() {}
    virtual void Start(bool now);
    virtual void Error();
    virtual void Complete();
    // True for failures as well: Dispatch uses it to drop queued loaders that have nothing left to
    // load.
    virtual bool isComplete() const {
        return state == LoadState::State_Error || state == LoadState::State_Complete;
    }

    // Invokes and clears the waiting handlers without telling the module.
    void FireEvent();
    void AddHandler(LoadAssetCompleteHandler h) {
        // Empty handlers are left out, since calling an empty std::function throws.
        if (h) handlers_.push_back(std::move(h));
    }
    void AddProgress(LoadProgressHandler h) {
        if (h) progress_.push_back(std::move(h));
    }
    void ReportProgress(float p);

    // Renewed on each Start, so it names a run and not the loader.
    int id() const { return id_; }
    // One set per loader: a later request overwrites it, and Complete copies it into the record.
    Args args;
    std::shared_ptr<ResourcesInfo> info;
    // Not owned; set by ResourcesModule::GetLoader. When null, completion runs the handlers and
    // tells nobody.
    ResourcesModule* module = nullptr;
    std::string bundleName;
    LoadState state = LoadState::State_None;

protected:
    void newId();
    void invokeHandlers();

private:
    static inline int counter_ = 0;
    int id_ = 0;
    std::vector<LoadAssetCompleteHandler> handlers_;
    std::vector<LoadProgressHandler> progress_;
};

class AssetResLoader : public ResLoader {
public:
    void LoadBundle() override;
    void Start(bool now) override;
    void Complete() override;
    void LoadFromEditor() {}

private:
    eng::Routine LoadFromPackage(std::shared_ptr<AssetResLoader> self);
    // Held only from the end of the load until Complete hands it to the record.
    std::shared_ptr<eng::Bundle> _bundle;
    bool _hasError = false;
};

class SceneLoader : public ResLoader {
public:
    void LoadBundle() override;
    void Start(bool now) override;
    // The last part of the scene path, set by ResourcesModule::LoadScene before the loader is
    // started.
    std::string sceneName;
    bool additive = false;

private:
    eng::Routine LoadFromPackage(std::shared_ptr<SceneLoader> self);
};

}  // namespace gf
