// What callers of the bundle manager wait on (operations) and what reads one bundle (loaders).
// Both are polled once per frame by the manager; callers co_await eng::wait::op(operation).
#pragma once

#include <memory>
#include <string>

#include "engine/assets/bundle.h"
#include "engine/core/routine.h"
#include "engine/core/scenes.h"
#include "engine/web/web.h"

namespace gf {

struct LoadedAssetBundle;

class AssetBundleLoadOperation : public eng::AsyncOp {
public:
    // True keeps the operation in the manager's list.
    virtual bool Update() = 0;
    virtual bool IsDone() const = 0;
    virtual float Progress() const = 0;
    bool isDone() const override { return IsDone(); }
    float progress() const override { return Progress(); }
};

class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
public:
    virtual std::shared_ptr<eng::Asset> GetAssetRaw() const = 0;
    template <class T>
    std::shared_ptr<T> GetAsset() const {
        auto a = GetAssetRaw();
        return a && a->kind() == T::kKind ? std::static_pointer_cast<T>(a) : nullptr;
    }
};

class AssetBundleLoadBundleOperation : public AssetBundleLoadOperation {
public:
    virtual std::shared_ptr<LoadedAssetBundle> GetAssetBundle() const = 0;
};

// Waits for the bundle (and its dependencies), then loads one asset of one kind from it.
class AssetBundleLoadAssetOperationFull : public AssetBundleLoadAssetOperation {
public:
    AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName,
                                      std::string kind);
    bool Update() override;
    bool IsDone() const override;
    float Progress() const override { return m_Request ? m_Request->progress() : 0.f; }
    std::shared_ptr<eng::Asset> GetAssetRaw() const override;
    const std::string& Error() const { return m_DownloadingError; }

protected:
    std::string m_AssetBundleName;
    std::string m_AssetName;
    mutable std::string m_DownloadingError;
    std::string m_Type;
    std::shared_ptr<eng::AssetRequest> m_Request;
    mutable bool errorLogged_ = false;
};

// The manifest's load: stores the manifest in the manager once it has loaded.
class AssetBundleLoadManifestOperation : public AssetBundleLoadAssetOperationFull {
public:
    using AssetBundleLoadAssetOperationFull::AssetBundleLoadAssetOperationFull;
    bool Update() override;
};

// Waits for the bundle, then loads a scene held in it.
class AssetBundleLoadLevelOperation : public AssetBundleLoadOperation {
public:
    AssetBundleLoadLevelOperation(std::string bundleName, std::string levelName, bool isAdditive);
    bool Update() override;
    bool IsDone() const override;
    float Progress() const override { return m_Request ? m_Request->progress() : 0.f; }
    const std::string& Error() const { return m_DownloadingError; }

private:
    std::string m_AssetBundleName;
    std::string m_LevelName;
    bool m_IsAdditive;
    mutable std::string m_DownloadingError;
    std::shared_ptr<eng::SceneLoad> m_Request;
    mutable bool errorLogged_ = false;
};

class AssetBundleLoader;

// Hands out the loaded bundle itself.
class AssetBundleLoadOperationFull : public AssetBundleLoadBundleOperation {
public:
    explicit AssetBundleLoadOperationFull(std::string bundleName);
    bool Update() override;
    bool IsDone() const override;
    float Progress() const override;
    std::shared_ptr<LoadedAssetBundle> GetAssetBundle() const override { return bundle; }
    const std::string& Error() const { return m_DownloadingError; }

private:
    std::string m_AssetBundleName;
    mutable std::string m_DownloadingError;
    std::shared_ptr<AssetBundleLoader> m_Loader;
    std::shared_ptr<LoadedAssetBundle> bundle;
    mutable bool errorLogged_ = false;
};

class AssetBundleLoader {
public:
    virtual ~AssetBundleLoader() = default;
    virtual bool IsDone() = 0;
    virtual bool IsError() const = 0;
    virtual float Progress() const = 0;
    std::shared_ptr<eng::Bundle> m_assetBundle;
    // Why no bundle came, for the log.
    std::string error;
};

// Reads a bundle file, behind its enciphered header when offset is 512. The file must match
// its size and MD5 in the bundle list before it is opened.
class FileAssetBundleLoader : public AssetBundleLoader {
public:
    FileAssetBundleLoader(std::string path, std::uint32_t crc, std::uint64_t offset,
                          std::string md5 = {}, std::uint64_t size = 0);
    bool IsDone() override;
    bool IsError() const override { return false; }
    float Progress() const override { return done_ ? 1.f : 0.f; }

private:
    // Filled on the asset worker; ready is set on the main thread once it is.
    struct Result {
        std::shared_ptr<eng::Bundle> bundle;
        std::string error;
        bool ready = false;
    };
    static void Load(Result& out, const std::string& path, std::uint64_t offset,
                     const std::string& md5, std::uint64_t size);
    std::shared_ptr<Result> result_;
    bool done_ = false;
};

// A bundle whose bytes come through a web request (a file URL for local content).
class WebBundleLoader : public AssetBundleLoader {
public:
    explicit WebBundleLoader(std::string url);
    bool IsDone() override;
    bool IsError() const override;
    float Progress() const override;

protected:
    // Opens the received bytes into m_assetBundle, or says why not in error.
    virtual void Open(std::span<const std::uint8_t> bytes) = 0;
    const std::string& Url() const;

private:
    std::shared_ptr<eng::web::Operation> request_;
    bool done_ = false;
};

// An enciphered configuration bundle: read whole into memory, checked, deciphered, opened.
class EncryptedConfigBundleLoader : public WebBundleLoader {
public:
    EncryptedConfigBundleLoader(std::string url, std::string seed, std::string md5 = {},
                                std::uint64_t size = 0);

protected:
    void Open(std::span<const std::uint8_t> bytes) override;

private:
    std::string seed;
    std::string md5_;
    std::uint64_t size_;
};

// A bundle fetched over the web (the web resource mode).
class WebAssetBundleLoader : public WebBundleLoader {
public:
    using WebBundleLoader::WebBundleLoader;

protected:
    void Open(std::span<const std::uint8_t> bytes) override;
};

// Checks bytes against the list's size and MD5 (either may be absent); the reason when not.
std::string CheckBundleIntegrity(std::span<const std::uint8_t> bytes, std::string_view md5,
                                 std::uint64_t size);

}  // namespace gf
