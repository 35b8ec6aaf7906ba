/*
 * Carries a bundle from raw bytes to the asset, scene or bundle a caller waits for. Loaders read,
 * check and open one bundle, leaving it in m_assetBundle or a reason in error. Operations ask
 * AssetBundleManager for the loaded bundle in Update, and those for assets and scenes then start a
 * request on it; a failed bundle shows in m_DownloadingError. When Update returns false the
 * operation leaves the manager's list, while IsDone goes on answering from the request, the bundle
 * or the error.
 */
#include "framework/resources/bundle_operations.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "engine/assets/service.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/cipher/md5.h"
#include "framework/resources/asset_bundle_manager.h"

namespace gf {

namespace {

// Writes an operation's error once, when it is first seen done.
bool reportError(const std::string& error, bool& logged) {
    // True means the operation is over because it failed, so callers stop waiting. The flag
    // belongs to the operation, as IsDone is polled repeatedly and would otherwise write the error
    // each time.
    if (error.empty()) return false;
    if (!logged) {
        eng::log::error(error);
        logged = true;
    }
    return true;
}

// Only the expected digest is lowered, so actual has to come in lower case: a listed "9AF0"
// matches "9af0". The cast to unsigned char is needed because tolower is undefined for most
// negative values.
std::string CheckDigest(const std::string& actual, std::string_view md5) {
    std::string expected(md5);
    for (auto& c : expected) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (actual != expected) return "MD5 " + actual + " differs from the bundle list's " + expected;
    return {};
}

}  // namespace

// Size 0 or an empty md5 skips that check. Size goes first, being cheap: 990 bytes against a
// listed 1000 are refused without hashing.
std::string CheckBundleIntegrity(std::span<const std::uint8_t> bytes, std::string_view md5,
                                 std::uint64_t size) {
    if (size != 0 && bytes.size() != size)
        return "size " + std::to_string(bytes.size()) + " differs from the bundle list's " +
               std::to_string(size);
    if (!md5.empty()) return CheckDigest(digest::md5Hex(bytes), md5);
    return {};
}

// --- operations ---

AssetBundleLoadAssetOperationFull::AssetBundleLoadAssetOperationFull(std::string bundleName,
                                                                     std::string assetName,
                                                                     std::string kind)
    : m_AssetBundleName(std::move(bundleName)),
      m_AssetName(std::move(assetName)),
      m_Type(std::move(kind)) {}

bool AssetBundleLoadAssetOperationFull::Update() {
    if (m_Request) return false;
    bool dependencyMissing = false;
    auto bundle = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError,
                                                           dependencyMissing);
    if (!bundle) return m_DownloadingError.empty();  // a failed bundle leaves the list
    m_Request = bundle->m_AssetBundle->loadAsync(m_AssetName, m_Type);
    return false;
}

bool AssetBundleLoadAssetOperationFull::IsDone() const {
    if (m_Request) return m_Request->isDone();
    return reportError(m_DownloadingError, errorLogged_);
}

std::shared_ptr<eng::Asset> AssetBundleLoadAssetOperationFull::GetAssetRaw() const {
    if (!m_Request || !m_Request->isDone()) return nullptr;
    return m_Request->asset();
}

// Ignores the base's return value, which is false as soon as the request starts; leaving the list
// then would mean the manifest is not stored. It stays listed until the asset has arrived, and
// stores it once.
bool AssetBundleLoadManifestOperation::Update() {
    AssetBundleLoadAssetOperationFull::Update();
    if (m_Request && m_Request->isDone()) {
        AssetBundleManager::SetAssetBundleManifestObject(GetAsset<eng::BundleManifest>());
        return false;
    }
    return m_DownloadingError.empty();
}

AssetBundleLoadLevelOperation::AssetBundleLoadLevelOperation(std::string bundleName,
                                                             std::string levelName, bool isAdditive)
    : m_AssetBundleName(std::move(bundleName)),
      m_LevelName(std::move(levelName)),
      m_IsAdditive(isAdditive) {}

bool AssetBundleLoadLevelOperation::Update() {
    if (m_Request) return false;
    bool dependencyMissing = false;
    auto bundle = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError,
                                                           dependencyMissing);
    if (!bundle) return m_DownloadingError.empty();
    std::string error;
    auto scene = bundle->m_AssetBundle->loadScene(m_LevelName, &error);
    if (!scene) {
        // A scene that cannot be loaded is recorded as a failure, since with neither a request nor
        // an error IsDone would stay false for good.
        m_DownloadingError = m_AssetBundleName + ": " + error;
        return false;
    }
    m_Request = eng::scenes().loadAsync(
        std::move(scene), m_IsAdditive ? eng::SceneLoadMode::Additive : eng::SceneLoadMode::Single);
    return false;
}

bool AssetBundleLoadLevelOperation::IsDone() const {
    // A scene load held back with activateWhenReady false does not count as done, even when the
    // request itself reports done.
    if (m_Request) return m_Request->isDone() && m_Request->activateWhenReady;
    return reportError(m_DownloadingError, errorLogged_);
}

// m_AssetBundleName is declared before m_Loader and so initialised first, which lets m_Loader read
// it after bundleName was moved from. The loader serves Progress alone; when it is null, progress
// stays 0 until the bundle is there.
AssetBundleLoadOperationFull::AssetBundleLoadOperationFull(std::string bundleName)
    : m_AssetBundleName(std::move(bundleName)),
      m_Loader(AssetBundleManager::GetInFlightLoader(m_AssetBundleName)) {}

bool AssetBundleLoadOperationFull::Update() {
    bool dependencyMissing = false;
    bundle = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError,
                                                      dependencyMissing);
    return !bundle && m_DownloadingError.empty();
}

bool AssetBundleLoadOperationFull::IsDone() const {
    if (bundle) return true;
    return reportError(m_DownloadingError, errorLogged_);
}

float AssetBundleLoadOperationFull::Progress() const {
    if (bundle) return 1;
    return m_Loader ? m_Loader->Progress() : 0.f;
}

// --- loaders ---

FileAssetBundleLoader::FileAssetBundleLoader(std::string path, std::uint32_t, std::uint64_t offset,
                                             std::string md5, std::uint64_t size)
    : result_(std::make_shared<Result>()) {
    eng::Assets* assets = eng::Player::hasCurrent() ? eng::player().get<eng::Assets>() : nullptr;
    if (!assets) {
        Load(*result_, path, offset, md5, size);
        result_->ready = true;
        return;
    }
    // The file is read, checked and opened on the worker; the main thread only sees the flag.
    auto result = result_;
    // Both lambdas share ownership of the result, so the worker can still write to it if the
    // loader is destroyed meanwhile. IsDone leaves the other fields alone until ready is set,
    // after Load has filled them.
    assets->run([result, path = std::move(path), offset, md5 = std::move(md5),
                 size] { Load(*result, path, offset, md5, size); },
                [result] { result->ready = true; });
}

void FileAssetBundleLoader::Load(Result& out, const std::string& path, std::uint64_t offset,
                                 const std::string& md5, std::uint64_t size) {
    if (md5.empty() && size == 0) {
        out.bundle = eng::Bundle::openFile(path, offset, out.error);
        return;
    }
    // Checked whole, then opened from the same open file: the bundle's bytes are read again
    // entry by entry as assets load instead of being held for as long as the bundle is.
    eng::Bundle::OpenFile file(std::fopen(path.c_str(), "rbe"), &std::fclose);
    struct stat st {};
    if (!file || ::fstat(::fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode)) {
        out.error = "cannot open " + path;
        return;
    }
    // The size is known: a file of another size is refused before anything is read.
    const auto onDisk = static_cast<std::uint64_t>(st.st_size);
    if (size != 0 && onDisk != size) {
        out.error = path + ": refused, size " + std::to_string(onDisk) +
                    " differs from the bundle list's " + std::to_string(size);
        return;
    }
    // Hashed a piece at a time: the whole file is never held for its check.
    if (!md5.empty()) {
        auto sum = digest::md5Stream(file.get());
        // The hashed length has to equal the size fstat gave; a read that ends early or a file
        // that grew in between is refused here.
        if (!sum || sum->size != onDisk) {
            out.error = "cannot read " + path;
            return;
        }
        out.error = CheckDigest(sum->md5, md5);
        if (!out.error.empty()) {
            out.error = path + ": refused, " + out.error;
            return;
        }
    }
    // onDisk counts the whole file, header included: offset 512 in a 300-byte file is refused,
    // while 512 in a 512-byte file goes on to openChecked.
    if (offset > onDisk) {
        out.error = path + ": shorter than its header";
        return;
    }
    out.bundle = eng::Bundle::openChecked(std::move(file), offset, path, out.error);
}

// Bundle and error are moved out of the result once; done_ keeps later calls from overwriting them
// with the emptied values.
bool FileAssetBundleLoader::IsDone() {
    if (done_) return true;
    if (!result_->ready) return false;
    done_ = true;
    m_assetBundle = std::move(result_->bundle);
    error = std::move(result_->error);
    return true;
}

WebBundleLoader::WebBundleLoader(std::string url) {
    eng::web::Request request;
    request.url = std::move(url);
    request_ = eng::web::send(std::move(request));
}

bool WebBundleLoader::IsDone() {
    if (done_) return true;
    // Errors are looked at before isDone, so a failed or aborted request ends the loader with its
    // reason and Open is not called.
    if (IsError()) {
        error = request_->response().error;
        return done_ = true;
    }
    if (!request_->isDone()) return false;
    done_ = true;
    const std::string& body = request_->response().body;
    Open(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()),
                                       body.size()));
    return true;
}

bool WebBundleLoader::IsError() const {
    const auto& r = request_->response();
    return r.isNetworkError() || r.isHttpError() || r.status == eng::web::Status::Aborted;
}

float WebBundleLoader::Progress() const {
    return request_->progress();
}

const std::string& WebBundleLoader::Url() const {
    return request_->request().url;
}

EncryptedConfigBundleLoader::EncryptedConfigBundleLoader(std::string url, std::string seed_,
                                                         std::string md5, std::uint64_t size)
    : WebBundleLoader(std::move(url)), seed(std::move(seed_)), md5_(std::move(md5)), size_(size) {}

// Size and MD5 are compared with the bytes as received, still enciphered, so the check comes
// before deciphering. A damaged file is then reported as refused rather than as one that does not
// decipher.
void EncryptedConfigBundleLoader::Open(std::span<const std::uint8_t> bytes) {
    error = CheckBundleIntegrity(bytes, md5_, size_);
    if (!error.empty()) {
        error = Url() + ": refused, " + error;
        return;
    }
    auto plain = FileCipher::DecryptConfigBytes(bytes, seed);
    if (!plain) {
        error = Url() + ": does not decipher";
        return;
    }
    m_assetBundle = eng::Bundle::openBytes(std::move(*plain), error);
}

void WebAssetBundleLoader::Open(std::span<const std::uint8_t> bytes) {
    // Copies the bytes, since the span only looks into the request's response body.
    m_assetBundle =
        eng::Bundle::openBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), error);
}

}  // namespace gf
