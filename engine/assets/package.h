// Asset packages: a named set of bundles described by a manifest, opened in a play mode, with
// load handles, and (in host mode) version checks, pre-downloads, downloaders and manifest
// switches. The decryption, remote-address and query services are the caller's.
//
//   auto& pkg = eng::pkg::PackageSystem::createPackage("DefaultPackage");
//   auto init = pkg.initialize({.mode = eng::pkg::PlayMode::Offline, .decryption = dec,
//                               .buildinRoot = root});
//   init->onCompleted([](eng::pkg::Operation& op) { ... op.succeeded() ... });
//   auto h = pkg.loadAssetAsync("prefabs/card.prefab", eng::TemplateAsset::kKind);
//   h->onCompleted([](eng::pkg::Operation& op) { ... });
//
// Files: the built-in folder holds "<package>.manifest" and the bundle files (host mode takes a
// file as built-in when the query service says so and it is there); host mode keeps
// downloaded files and saved manifests under "<persistent>/ResPackage/<package>/". Host mode
// reaches the content server only through the transport set with setHostTransport; without
// one its operations fail. Everything completes on the main thread in a later frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/assets/package_manifest.h"
#include "engine/core/routine.h"

namespace eng {
class Scene;
}

namespace eng::pkg {

enum class PlayMode { None = 0, EditorSimulate = 1, Offline = 2, Host = 3, Web = 4 };

// A read-only stream over a stored bundle.
class ReadStream {
public:
    virtual ~ReadStream() = default;
    // Up to count bytes into buffer at offset; 0 at the end.
    virtual std::size_t read(std::uint8_t* buffer, std::size_t offset, std::size_t count) = 0;
};

struct DecryptFileInfo {
    std::string bundleName;
    std::filesystem::path fileLoadPath;
};

class DecryptionServices {
public:
    virtual ~DecryptionServices() = default;
    virtual std::uint64_t loadFromFileOffset(const DecryptFileInfo& info) = 0;
    // Nullopt when the file cannot be read or deciphered.
    virtual std::optional<std::vector<std::uint8_t>> loadFromMemory(
        const DecryptFileInfo& info) = 0;
    virtual std::unique_ptr<ReadStream> loadFromStream(const DecryptFileInfo& info) = 0;
    virtual std::size_t getManagedReadBufferSize() = 0;
};

class RemoteServices {
public:
    virtual ~RemoteServices() = default;
    virtual std::string getRemoteMainURL(const std::string& fileName) = 0;
    virtual std::string getRemoteFallbackURL(const std::string& fileName) = 0;
};

class BuildinQueryServices {
public:
    virtual ~BuildinQueryServices() = default;
    virtual bool queryStreamingAssets(const std::string& packageName, const std::string& fileName,
                                      const std::string& bundleName) = 0;
};

class DeliveryQueryServices {
public:
    virtual ~DeliveryQueryServices() = default;
    virtual bool queryDeliveryFiles(const std::string& packageName,
                                    const std::string& fileName) = 0;
};

struct InitializeParameters {
    PlayMode mode = PlayMode::None;
    std::shared_ptr<DecryptionServices> decryption;
    std::shared_ptr<BuildinQueryServices> buildinQuery;
    std::shared_ptr<DeliveryQueryServices> deliveryQuery;
    std::shared_ptr<RemoteServices> remote;
    std::filesystem::path buildinRoot;
    // Editor simulation: the manifest of a simulated build (bundles beside it, unprotected).
    std::filesystem::path simulateManifestPath;
};

// How host mode reaches the content server (a test scripts it; the build sets none).
struct HostTransport {
    using TextDone = std::function<void(bool ok, std::string text, std::string error)>;
    using FileDone = std::function<void(bool ok, std::string error)>;
    std::function<void(const std::string& url, double timeout, TextDone)> fetchText;
    std::function<void(const std::string& url, const std::filesystem::path& file, double timeout,
                       FileDone)>
        download;
};

enum class OperationStatus { None, Processing, Succeed, Failed };

class Operation : public AsyncOp, public std::enable_shared_from_this<Operation> {
public:
    bool isDone() const override {
        return status_ == OperationStatus::Succeed || status_ == OperationStatus::Failed;
    }
    float progress() const override { return isDone() ? 1.f : progress_; }
    OperationStatus status() const { return status_; }
    bool succeeded() const { return status_ == OperationStatus::Succeed; }
    const std::string& error() const { return error_; }
    // Runs once done (at once when already done).
    void onCompleted(std::function<void(Operation&)> callback);

    // Called by the package.
    void finish(bool ok, std::string error = {});
    void setProgress(float p) { progress_ = p; }

private:
    OperationStatus status_ = OperationStatus::Processing;
    std::string error_;
    float progress_ = 0;
    std::vector<std::function<void(Operation&)>> callbacks_;
};

class VersionOperation : public Operation {
public:
    std::string packageVersion;
};

class Package;

// A load of one asset (or all assets of a bundle); holds its bundle open while alive.
class AssetHandle : public Operation {
public:
    std::shared_ptr<Asset> assetObject() const { return assets_.empty() ? nullptr : assets_[0]; }
    const std::vector<std::shared_ptr<Asset>>& allAssetObjects() const { return assets_; }
    // A copy of a loaded template; empty otherwise.
    Ref<Object> instantiateSync(Object* parent = nullptr) const;
    void release();

private:
    friend class Package;
    std::vector<std::shared_ptr<Asset>> assets_;
    std::shared_ptr<Bundle> bundle_;
    std::shared_ptr<AssetRequest> request_;
    bool released_ = false;
};

class SceneHandle : public Operation {
public:
    Scene* scene() const { return scene_; }

private:
    friend class Package;
    Scene* scene_ = nullptr;
    std::shared_ptr<Bundle> bundle_;
};

class Downloader : public Operation {
public:
    struct File {
        std::string name, url, fallbackUrl;
        std::filesystem::path target;
        std::uint64_t size = 0;
    };
    using ProgressCallback = std::function<void(
        int totalCount, int currentCount, std::int64_t totalBytes, std::int64_t currentBytes)>;
    using StartFileCallback = std::function<void(const std::string& fileName, std::int64_t size)>;
    using OverCallback = std::function<void(bool succeed)>;

    Downloader(std::vector<File> files, int maxConcurrent, int retry, double timeout,
               std::shared_ptr<HostTransport> transport);
    int totalDownloadCount() const { return static_cast<int>(files_.size()); }
    std::int64_t totalDownloadBytes() const;
    int downloadingMaxNumber() const { return maxConcurrent_; }
    int failedTryAgain() const { return retry_; }
    double timeout() const { return timeout_; }
    const std::vector<File>& files() const { return files_; }

    ProgressCallback OnDownloadProgressCallback;
    StartFileCallback OnStartDownloadFileCallback;
    OverCallback OnDownloadOverCallback;

    void beginDownload();
    bool started() const { return started_; }

private:
    void next();
    void fetch(std::size_t index, int triesLeft, bool fallback);
    void done(bool ok, std::string error);

    std::vector<File> files_;
    int maxConcurrent_, retry_;
    double timeout_;
    std::shared_ptr<HostTransport> transport_;
    std::size_t nextFile_ = 0;
    int running_ = 0, finished_ = 0;
    std::int64_t bytesDone_ = 0;
    bool started_ = false, failed_ = false;
};

class Package : public std::enable_shared_from_this<Package> {
public:
    explicit Package(std::string name) : name_(std::move(name)) {}
    virtual ~Package() = default;
    const std::string& name() const { return name_; }
    PlayMode playMode() const { return params_.mode; }
    bool initialized() const { return manifest_.has_value(); }

    virtual std::shared_ptr<Operation> initialize(InitializeParameters params);
    // The version of the active manifest; empty before initialisation.
    std::string getPackageVersion() const { return manifest_ ? manifest_->version : std::string(); }
    const PackageManifest* activeManifest() const { return manifest_ ? &*manifest_ : nullptr; }

    // Host mode.
    virtual std::shared_ptr<VersionOperation> updatePackageVersionAsync(bool appendTimeTicks,
                                                                        int timeout);
    virtual std::shared_ptr<Operation> preDownloadContentAsync(const std::string& version,
                                                               int timeout);
    virtual std::shared_ptr<Downloader> createResourceDownloader(int maxConcurrent, int retry,
                                                                 int timeout);
    virtual std::shared_ptr<Downloader> createResourceDownloader(
        const std::vector<std::string>& tags, int maxConcurrent, int retry, int timeout);
    virtual std::shared_ptr<Operation> updatePackageManifestAsync(const std::string& version,
                                                                  bool savePackageVersion,
                                                                  int timeout);

    // Loads.
    std::shared_ptr<AssetHandle> loadAssetAsync(const std::string& location, std::string_view kind);
    std::shared_ptr<AssetHandle> loadAssetSync(const std::string& location, std::string_view kind);
    std::shared_ptr<AssetHandle> loadAllAssetsAsync(const std::string& location);
    std::shared_ptr<SceneHandle> loadSceneAsync(const std::string& location, bool additive,
                                                int priority);
    // The open bundle holding the asset at location (for references inside loaded assets).
    std::shared_ptr<Bundle> openBundleAt(const std::string& location, std::string& error);
    // Closes bundles no handle holds.
    void unloadUnusedAssets();
    // Bundles open now.
    std::size_t openBundleCount() const { return open_.size(); }

    std::filesystem::path cacheRoot() const;
    static void setHostTransport(std::shared_ptr<HostTransport> transport);

protected:
    // Where a bundle file is read from: the cache, else the built-in folder when the query
    // service says it ships there (offline: always), else nothing.
    std::optional<std::filesystem::path> locate(const PackageBundle& bundle) const;
    std::shared_ptr<Bundle> openBundle(const PackageBundle& bundle, std::string& error);
    bool shippedInside(const PackageBundle& bundle) const;
    std::shared_ptr<Bundle> openAsset(const std::string& location, std::string& assetName,
                                      std::string& error);
    std::vector<Downloader::File> missingFiles(const PackageManifest& manifest,
                                               const std::vector<std::string>* tags) const;
    static std::shared_ptr<HostTransport>& transport();

    std::string name_;
    InitializeParameters params_;
    std::optional<PackageManifest> manifest_;
    std::optional<PackageManifest> prepared_;              // fetched by preDownloadContentAsync
    std::map<std::string, std::weak_ptr<Bundle>> held_;    // by bundle name
    std::map<std::string, std::shared_ptr<Bundle>> open_;  // kept until unloadUnusedAssets
};

class PackageSystem {
public:
    static void initialize();
    static bool initialized();
    static void destroy();
    // Work per frame; this system does all work of an operation at once.
    static void setOperationSystemMaxTimeSlice(std::int64_t milliseconds);
    static std::int64_t operationSystemMaxTimeSlice();

    static Package* tryGetPackage(const std::string& name);
    // A package of the system's own kind, or the one a factory makes (tests script packages).
    static Package& createPackage(const std::string& name);
    static void setDefaultPackage(Package& package);
    static Package* defaultPackage();
    static void setPackageFactory(std::function<std::shared_ptr<Package>(const std::string&)> f);
};

// Completes the operation in the next frame (on the main thread).
void finishNextFrame(std::shared_ptr<Operation> op, bool ok, std::string error = {});

}  // namespace eng::pkg
