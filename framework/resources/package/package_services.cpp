#include "framework/resources/package/package_services.h"

#include "engine/bridge/bridge.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/resources/package/bundle_stream.h"

namespace gf {

std::uint64_t BundleDecryptionServices::loadFromFileOffset(const eng::pkg::DecryptFileInfo& info) {
    return info.bundleName.size();
}

std::optional<std::vector<std::uint8_t>> BundleDecryptionServices::loadFromMemory(
    const eng::pkg::DecryptFileInfo& info) {
    std::string error;
    auto bytes = FileCipher::DecryptFileBytes(info.fileLoadPath, &error);
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::unique_ptr<eng::pkg::ReadStream> BundleDecryptionServices::loadFromStream(
    const eng::pkg::DecryptFileInfo& info) {
    auto s = std::make_unique<BundleStream>(info.fileLoadPath, BundleStream::FileMode::Open,
                                            BundleStream::FileAccess::Read,
                                            BundleStream::FileShare::Read);
    if (!s->IsOpen()) return nullptr;
    return s;
}

bool GameQueryServices::queryStreamingAssets(const std::string&, const std::string& fileName,
                                             const std::string& bundleName) {
    const eng::pkg::PackageManifest* m = package_ ? package_->activeManifest() : nullptr;
    const eng::pkg::PackageBundle* b = m ? m->bundle(bundleName) : nullptr;
    return b && b->file == fileName;
}

namespace {
std::unordered_map<std::string, bool>& cache() {
    static std::unordered_map<std::string, bool> c = [] {
        std::unordered_map<std::string, bool> m;
        m.reserve(1000);
        return m;
    }();
    return c;
}
}  // namespace

bool StreamingAssetsHelper2::FileExists(const std::string& path) {
    auto it = cache().find(path);
    if (it != cache().end()) return it->second;
    // The application's activity answers for the files it ships.
    bool exists =
        eng::bridge::CallStatic<bool>("com.common.game.GameActHelper", "CheckAssetExist", path);
    cache()[path] = exists;
    return exists;
}

void StreamingAssetsHelper2::ClearCache() {
    cache().clear();
}

}  // namespace gf
