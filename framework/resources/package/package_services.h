// The services the asset-package mode module gives its package: decryption of the three
// stored bundle forms, the content-server addresses, and the built-in and delivered file
// queries.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/assets/package.h"

namespace gf {

class BundleDecryptionServices : public eng::pkg::DecryptionServices {
public:
    // The data begins after as many bytes as the bundle name has characters.
    std::uint64_t loadFromFileOffset(const eng::pkg::DecryptFileInfo& info) override;
    std::optional<std::vector<std::uint8_t>> loadFromMemory(
        const eng::pkg::DecryptFileInfo& info) override;
    std::unique_ptr<eng::pkg::ReadStream> loadFromStream(
        const eng::pkg::DecryptFileInfo& info) override;
    std::size_t getManagedReadBufferSize() override { return 1024; }
};

class PackageRemoteServices : public eng::pkg::RemoteServices {
public:
    PackageRemoteServices(std::string mainBase, std::string fallbackBase)
        : main_(std::move(mainBase)), fallback_(std::move(fallbackBase)) {}
    std::string getRemoteMainURL(const std::string& fileName) override {
        return main_ + "/" + fileName;
    }
    std::string getRemoteFallbackURL(const std::string& fileName) override {
        return fallback_ + "/" + fileName;
    }

private:
    std::string main_, fallback_;
};

// Whether a file ships inside the application: the package's active manifest names a bundle
// of that name stored in that file.
class GameQueryServices : public eng::pkg::BuildinQueryServices {
public:
    explicit GameQueryServices(eng::pkg::Package* package) : package_(package) {}
    bool queryStreamingAssets(const std::string& packageName, const std::string& fileName,
                              const std::string& bundleName) override;

private:
    eng::pkg::Package* package_;
};

class DefaultDeliveryQueryServices : public eng::pkg::DeliveryQueryServices {
public:
    bool queryDeliveryFiles(const std::string&, const std::string&) override { return false; }
};

// The application's answer to "does this built-in file exist", cached per path.
class StreamingAssetsHelper2 {
public:
    static bool FileExists(const std::string& path);
    static void ClearCache();
};

}  // namespace gf
