// The first module start-up initialises: it finds the bundle list "ABFiles.txt" of the running
// game (streaming content, or an asset pack the platform delivered), builds the bundle services
// over it and installs them in the resources module.
//
//   gf::VersionMondule::SetHooks({...});     // the SDK layer answers the asset-pack questions
//   gf::GameFrameEntry::Initialize(gf::GameFrameEntry::GetModule<gf::VersionMondule>(), next);
//
// The services read from the streaming content are kept per game for the whole process, so a
// second start of the same game does not read the list again.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "framework/kernel/core/game_frame_module.h"
#include "framework/resources/patch_manifest.h"

namespace gf {

enum class GPAssetPackType { Disable = 0, InstallTime = 1, FastFollow = 2, Ondemand = 3 };

class VersionMondule : public GameFrameModule {
public:
    // What the platform layer tells about asset packs; unset hooks read as a device without them.
    struct Hooks {
        std::function<eng::Routine()> awaitLoadGameInfo;                // unset: ready at once
        std::function<int(const std::string& gameName)> gameAssetType;  // unset: Disable
        std::function<std::string(const std::string& gameName)> assetPackPath;  // unset: ""
        std::function<void(const std::string& text)> showToast;                 // unset: log only
    };
    static void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    int Priority() const override { return 130; }
    void Init(const Args& args) override;
    void OnStart() override {}
    void OnUpdate(float, float) override {}
    void Shutdown() override { IsInit = false; }

    const std::shared_ptr<IBundleServices>& BundleServices() const { return services_; }
    // Requests "file://" + folder + "/ABFiles.txt" and reads it without using it.
    static eng::Routine TestLoadABFiles(std::string folder);
    // Forgets the services kept per game.
    static void ClearCache() { cache_.clear(); }

private:
    eng::Routine InitRoutine();
    eng::Routine StreamingRoutine();
    void Complete();

    std::shared_ptr<IBundleServices> services_;
    static inline std::map<std::string, std::shared_ptr<IBundleServices>> cache_;
    static inline Hooks hooks_;
};

// An older form of the same list that no loader reads, kept for tools.
struct ABResFile {
    std::string File;
    std::string ObfuscatorName;
    std::string MD5;
    std::uint64_t Size = 0;
    bool isStreaming = false;
    int Version = 0;
    std::string GetFileString() const;
};

struct ABResInfo {
    ABResInfo(std::string_view text, bool isStreaming);
    int Version = 0;
    std::string VersionData;
    std::map<std::string, ABResFile> dicFileInfo;
    void Dispose() { dicFileInfo.clear(); }
};

}  // namespace gf
