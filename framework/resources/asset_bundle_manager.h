// The owner of every content bundle the bundle-manifest mode loads: the table of loaded
// bundles with reference counts, the dependencies read from the manifest, the bundles being
// read, the errors of failed bundles and the operations callers wait on. A component on the
// persistent object "AssetBundleManager"; one per program, reached through the static calls.
//
//   gf::AssetBundleManager::Initialize();
//   auto op = gf::AssetBundleManager::LoadAssetAsync("ui/confirmui.prefab.bundle", "ConfirmUI",
//                                                   eng::TemplateAsset::kKind);
//   co_await eng::wait::op(op);
//   gf::AssetBundleManager::UnloadAssetBundle("ui/confirmui.prefab.bundle");  // freed 60 s after
//                                                                             // its last release
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/types.h"
#include "engine/core/component.h"
#include "framework/resources/bundle_operations.h"
#include "framework/resources/patch_manifest.h"

namespace gf {

// A new record already counts one reference, so the code that creates it for a first holder must
// not add another for that holder, or the count stays one too high after the last release.
struct LoadedAssetBundle {
    LoadedAssetBundle(std::shared_ptr<eng::Bundle> bundle, std::string name, float spawnTime)
        : m_AssetBundle(std::move(bundle)),
          m_assetBundleName(std::move(name)),
          m_SpawnTime(spawnTime) {}
    std::shared_ptr<eng::Bundle> m_AssetBundle;
    std::int32_t m_ReferencedCount = 1;
    std::string m_assetBundleName;
    float m_retrieveStartTime = kHeld;
    float m_SpawnTime = 0;
    // Two to the 31st. A float holds this power of two exactly, so comparing a field with the
    // constant by == is reliable. It is one more than the largest int32 value, so do not convert
    // it to std::int32_t.
    static constexpr float kHeld = 2147483648.f;
};

struct DependBundle {
    std::string BundleName;
    std::int32_t RefCount = 0;
    std::int32_t Status = 0;
};
struct DebugProviderInfo {
    std::string BundleName;
    std::int32_t DependCount = 0;
    std::string SpawnTime;
    std::int32_t RefCount = 0;
    std::int32_t Status = 0;
    std::vector<DependBundle> DependBundleInfos;
    // Order depends on BundleName alone, character by character, so two entries with the same name
    // but different counts compare as 0. Just the sign of the result has meaning; it need not be
    // -1 or 1.
    static int Compare(const DebugProviderInfo& a, const DebugProviderInfo& b) {
        return a.BundleName.compare(b.BundleName);
    }
    // For std::sort, wrap this as a.CompareTo(b) < 0. Passed directly as the predicate, a negative
    // and a positive result would both read as true, which breaks the strict ordering sort
    // requires.
    int CompareTo(const DebugProviderInfo& other) const { return Compare(*this, other); }
};
struct DebugReport {
    std::vector<DebugProviderInfo> ProviderInfos;
    std::int32_t FrameCount = 0;
    std::int32_t BundleCount = 0;
    std::int32_t AssetCount = 0;
    static std::vector<std::uint8_t> Serialize(const DebugReport& report);
    // The optional keeps "no report" apart from a report whose lists are empty, so test it before
    // reading the value.
    static std::optional<DebugReport> Deserialize(const std::vector<std::uint8_t>& bytes);
};

struct Utility {
    static constexpr int AssetUnloadinterval = 60;
    // "Android", "iOS", "WebGL", "OSX", "Windows", or empty for any other platform.
    static std::string GetPlatformName();
};

class AssetBundleManager : public eng::Component {
    ENG_COMPONENT(AssetBundleManager)
public:
    static void Initialize();
    static void Shutdown();
    static AssetBundleManager* Instance();

    static std::shared_ptr<AssetBundleLoadAssetOperationFull> LoadManifest(const std::string& name);
    static std::shared_ptr<AssetBundleLoadAssetOperationFull> LoadAssetAsync(
        const std::string& bundleName, const std::string& assetName, std::string_view kind);
    static std::shared_ptr<AssetBundleLoadLevelOperation> LoadLevelAsync(
        const std::string& bundleName, const std::string& levelName, bool isAdditive);
    static std::shared_ptr<AssetBundleLoadOperationFull> LoadAssetBundleAsync(
        const std::string& bundleName);
    static void LoadAssetBundle(const std::string& name, bool forManifest = false);
    // Both extra results come back through non-const references, so the caller needs its own
    // string and bool variables to pass in. The one-argument overload has no place for either
    // answer.
    static std::shared_ptr<LoadedAssetBundle> GetLoadedAssetBundle(const std::string& name,
                                                                   std::string& error,
                                                                   bool& dependencyMissing);
    static std::shared_ptr<LoadedAssetBundle> GetLoadedAssetBundle(const std::string& name);
    static void UnloadAssetBundle(const std::string& name);
    static void ForceUnloadAssetBundle(const std::string& name);
    static DebugReport GetDebugReport();
    // The shared pointer lets a caller go on reading a loader even after its entry leaves
    // m_InFlightLoaders.
    static std::shared_ptr<AssetBundleLoader> GetInFlightLoader(const std::string& name);

    // The list is a non-const reference: a temporary will not bind to it, and its contents may be
    // different after the call. Pass a copy if the original is still needed.
    void UnloadAllExcept(std::vector<std::string>& keepList);

    static std::shared_ptr<eng::BundleManifest> AssetBundleManifestObject();
    static void SetAssetBundleManifestObject(std::shared_ptr<eng::BundleManifest> manifest);
    // This and the flag below are static, so they belong to the program and not to the component.
    // A new manager instance starts with empty tables but sees whatever values were last set here.
    static inline std::vector<std::string> ActiveVariants;
    static inline bool CloseAutoUnLoadAssetBundle = false;

    // For inspection and tests.
    std::size_t LoadedCount() const { return m_LoadedAssetBundles.size(); }
    std::size_t InFlightCount() const { return m_InFlightLoaders.size(); }
    std::size_t OperationCount() const { return m_Operations.size(); }
    bool IsQueuedForUnload(const std::string& name) const;

protected:
    void update() override;

private:
    bool LoadAssetBundleInternal(const std::string& name, bool noPendingCount);
    void LoadDependencies(const std::string& name);
    void UnloadDependencies(const std::string& name);
    void UnloadAssetBundleInternal(const std::string& name);
    void AddReference(LoadedAssetBundle& bundle, bool withDependencies);
    std::optional<BundleAssetInfo> LookupBundleInfo(const std::string& name);
    std::string RemapVariantName(const std::string& name) const;
    void TickUnloadQueue();
    void unloadNow(const std::string& name);
    // Being static, this has no object of its own and can reach m_Operations only through an
    // instance.
    static void queueOperation(std::shared_ptr<AssetBundleLoadOperation> op);

    std::map<std::string, std::shared_ptr<LoadedAssetBundle>> m_LoadedAssetBundles;
    std::map<std::string, std::shared_ptr<AssetBundleLoader>> m_InFlightLoaders;
    std::map<std::string, std::string> m_BundleErrors;
    std::vector<std::shared_ptr<AssetBundleLoadOperation>> m_Operations;
    std::map<std::string, std::vector<std::string>> m_DependencyCache;
    // Counts are keyed by name and not kept in a LoadedAssetBundle, so one can exist for a bundle
    // that has no record yet.
    std::map<std::string, std::int32_t> m_PendingRefCounts;
    // This list and the next hold shared pointers of the same type as m_LoadedAssetBundles. A
    // record present in several of them lives until the last one lets go, so erasing the table
    // entry alone does not destroy it.
    std::vector<std::shared_ptr<LoadedAssetBundle>> m_UnloadQueue;
    std::vector<std::shared_ptr<LoadedAssetBundle>> m_UnloadNow;
    std::uint64_t m_BundleFileOffset = 0;
    std::shared_ptr<eng::BundleManifest> m_Manifest;

    static inline eng::Ref<eng::Object> m_ManagerObject;
    static inline eng::Ref<AssetBundleManager> instance_;
};

}  // namespace gf
