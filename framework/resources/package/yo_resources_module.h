// The asset-package mode's resource module: one package "DefaultPackage" opened in the play mode
// start-up asks for, with the decryption, content-server and query services, lower-cased
// locations, the caller's arguments on every handle and load shortcuts by asset kind. Used only
// when AppSetting::UseNewRes is set.
//
//   auto& yo = gf::GameFrameEntry::GetModule<gf::YOResourcesModule>();
//   gf::GameFrameEntry::Initialize(yo, next, gf::Args::Of(2, 0));      // offline, Team3
//   yo.LoadPrefab("Prefabs/Card", [](std::shared_ptr<gf::YOAssetHandle> h) { ... });
//
// Main thread only; handles complete in a later frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/package.h"
#include "engine/assets/types.h"
#include "engine/core/task.h"
#include "engine/core/template.h"
#include "framework/kernel/core/game_frame_module.h"
#include "framework/resources/package/yo_asset_handle.h"

namespace gf {

enum class TeamType { Team3 = 0, Team4 = 1, Team5 = 2 };

class YOResourcesModule : public GameFrameModule {
public:
    static constexpr const char* PackageName = "DefaultPackage";
    using LoadProgressHandler = std::function<void(float)>;
    using HandleCallback = std::function<void(std::shared_ptr<YOAssetHandle>)>;
    using SceneCallback = std::function<void(std::shared_ptr<YOSceneHandle>)>;

    // What the SDK layer answers for the content-server address; each may be empty.
    struct Hooks {
        std::function<std::string(TeamType)> cdnDomainByTeam;
        std::function<std::string()> packageName;
        std::function<std::string()> installVersion;
    };
    static void SetHooks(Hooks hooks);

    // args[0]: the play mode (1, 2 or 3); args[1]: the TeamType.
    void Init(const Args& args) override;
    void OnStart() override {}
    void OnUpdate(float, float) override {}
    void Shutdown() override {}

    std::shared_ptr<YOAssetHandle> LoadAsset(const std::string& path, HandleCallback callback,
                                             Args args = Args());
    std::shared_ptr<YOAssetHandle> LoadPrefab(const std::string& path, HandleCallback callback,
                                              Args args = Args());
    void LoadAssetNoExtName(const std::string& path, HandleCallback callback, Args args = Args());
    std::shared_ptr<YOAssetHandle> LoadSpriteAtlas(const std::string& name, HandleCallback callback,
                                                   Args args = Args());
    // The priority plays no part.
    std::shared_ptr<YOAssetHandle> LoadAsset(const std::string& path, int priority,
                                             HandleCallback callback, Args args = Args());
    std::shared_ptr<YOAssetHandle> LoadAllAssets(const std::string& location,
                                                 HandleCallback callback);
    // Loads as the single active scene; additive and progress play no part.
    std::shared_ptr<YOSceneHandle> LoadScene(const std::string& sceneName, SceneCallback callback,
                                             bool additive = false,
                                             LoadProgressHandler progress = {}, Args args = Args());

    // Synchronous: null with the error "not Initialize" before the package is up.
    template <class T>
    std::shared_ptr<YOAssetHandle> LoadAssetSync(const std::string& path) {
        return LoadAssetSyncRaw(path, T::kKind);
    }
    template <class T>
    eng::Task<std::shared_ptr<YOAssetHandle>> LoadAssetAsync(const std::string& path) {
        return AwaitHandle(path, std::string(T::kKind), std::string(path));
    }
    eng::Task<std::shared_ptr<YOAssetHandle>> LoadPrefabAsync(const std::string& path,
                                                              const std::string& assetName = {});
    eng::Task<std::shared_ptr<YOAssetHandle>> GetSpriteByTexture(const std::string& path);
    eng::Task<std::shared_ptr<YOAssetHandle>> LoadSpriteAtlasAsync(const std::string& uiAtlasName);

    // The file of the bundle holding the asset at location; empty when none.
    std::string GetBundleName(const std::string& location) const;
    void UnloadUnusedAssets();

    eng::pkg::Package* Package() const { return package_; }
    eng::pkg::PlayMode PlayMode() const { return playMode_; }
    // The content folder of the team on the content server, with the app's name and version.
    static std::string BuildHostServerUrl(TeamType team);
    static std::filesystem::path BuildinRootDirectory();

    // The last location handed to the package (tests read it).
    const std::string& LastLocation() const { return lastLocation_; }

private:
    std::shared_ptr<eng::pkg::Operation> InitPackage(TeamType team);
    void OnPackageInitialized(eng::pkg::Operation& op);
    std::shared_ptr<YOAssetHandle> Load(const std::string& location, std::string_view kind,
                                        HandleCallback callback, Args args);
    std::shared_ptr<YOAssetHandle> LoadAssetSyncRaw(const std::string& path, std::string_view kind);
    eng::Task<std::shared_ptr<YOAssetHandle>> AwaitHandle(std::string location, std::string kind,
                                                          std::string original);

    eng::pkg::PlayMode playMode_ = eng::pkg::PlayMode::None;
    eng::pkg::Package* package_ = nullptr;
    std::string lastLocation_;
    bool initStarted_ = false;
};

}  // namespace gf
