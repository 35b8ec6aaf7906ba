// Placeholders that load their object template by path in the background and take a copy from
// a pool shared by the scene: each path loads once; copies handed back are reused, last in,
// first out. In the bundle-manifest mode only (templates come through ResLoadHelper).
//
//   auto& slot = holder->add<gf::AsyncGameObject>();
//   slot.Setup("FX/Star", [](eng::Object& copy) { ... });   // copy attached under holder
//   gf::AsyncAssetUtil::RecycleChildren(*board);               // every placeholder hands back
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "framework/resources/resources_info.h"

namespace gf {

enum class PrefabAssetEntryState { None = 0, Loading = 1, LoadFinished = 2 };

// The load of one template.
class PrefabAssetEntry {
public:
    explicit PrefabAssetEntry(std::string path);
    void Load();
    bool IsLoadFinished() const { return state == PrefabAssetEntryState::LoadFinished; }

    std::string path;
    std::shared_ptr<eng::TemplateAsset> template_;
    PrefabAssetEntryState state = PrefabAssetEntryState::None;

private:
    void OnLoaded(std::shared_ptr<ResourcesInfo> handle);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the answer may outlive us
};

class AsyncPrefabAssetPool : public eng::Component {
    ENG_COMPONENT(AsyncPrefabAssetPool)
public:
    // Made on first use (and again after its scene went): an inactive "AsyncGameObjectPool".
    static AsyncPrefabAssetPool& Instance();

    std::shared_ptr<PrefabAssetEntry> GetOrLoadEntry(const std::string& path);
    void RegisterTemplate(const std::string& path, std::shared_ptr<eng::TemplateAsset> tpl);
    // None until the template of path has loaded.
    eng::Ref<eng::Object> TakeInstance(const std::string& path);
    void ReturnInstance(const std::string& path, eng::Object& copy);

private:
    std::map<std::string, std::shared_ptr<PrefabAssetEntry>> entries_;
    std::map<std::string, std::shared_ptr<eng::TemplateAsset>> templates_;
    std::map<std::string, std::vector<eng::Ref<eng::Object>>> freeInstances_;
    static inline eng::Ref<AsyncPrefabAssetPool> instance_;
};

class IAsyncObj {
public:
    virtual ~IAsyncObj() = default;
    virtual void Setup(const std::string& path) = 0;
    virtual void Setup(const std::string& path, std::function<void(eng::Object&)> onLoaded) = 0;
    virtual void Recycle() = 0;
};

// What both placeholders share: take a copy of a path's template from the pool, or wait for
// the template's one load (a single wait per placeholder) and take it then.
class AsyncPlaceholder : public eng::Component {
public:
    eng::Object* Instance() const { return instance_.get(); }

protected:
    void LoadFrom(const std::string& path);
    virtual void Attach(eng::Object& copy) = 0;
    // A copy taken after the wait; attached unless the placeholder says otherwise.
    virtual void Arrived(const std::string&, eng::Object& copy) { Attach(copy); }

    eng::Ref<eng::Object> instance_;

private:
    eng::Routine Wait(std::string path, std::shared_ptr<PrefabAssetEntry> entry);
    std::shared_ptr<PrefabAssetEntry> entry_;
    eng::RoutineHandle waitRoutine_;
};

// A placeholder driven by code.
class AsyncGameObject : public AsyncPlaceholder, public IAsyncObj {
    ENG_COMPONENT(AsyncGameObject)
public:
    void Setup(const std::string& path) override;
    void Setup(const std::string& path, std::function<void(eng::Object&)> onLoaded) override;
    void Recycle() override;

    const std::string& Path() const { return path_; }

protected:
    void Attach(eng::Object& copy) override;

private:
    std::string path_;
    std::function<void(eng::Object&)> onLoaded_;
};

// A placeholder driven by its own enabling and disabling, with an authored local placement.
class AsyncEffectNode : public AsyncPlaceholder {
    ENG_COMPONENT(AsyncEffectNode)
public:
    bool KeepOriTransProp = true;
    eng::Vec3 OriLocalPos{};
    eng::Quat OriLocalRotation{};
    eng::Vec3 OriLocalScale{1, 1, 1};
    std::string LoadPath;

    void fields(eng::Fields& f) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void Attach(eng::Object& copy) override;
    void Arrived(const std::string& path, eng::Object& copy) override;

private:
    eng::Ref<eng::Object> nodeRoot_;
};

class AsyncAssetUtil {
public:
    // Recycles every placeholder on root and below it, inactive ones included.
    static void RecycleChildren(eng::Object& root);

private:
    static inline std::vector<IAsyncObj*> asyncObjBuffer;
};

}  // namespace gf
