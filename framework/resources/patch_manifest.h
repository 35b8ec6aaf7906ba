// The bundle list ("ABFiles.txt") as the loaders see it, and the two bundle services that
// answer, for a bundle name, where its file lies, its version and whether it is enciphered.
//
//   gf::PatchManifest list(text);                       // empty (version 0) on a bad text
//   gf::StreamingBundleServices services;
//   services.ReadStreamingPatchManifest(text);
//   gf::BundleAssetInfo info = services.GetAssetBundleInfo("data/config.bundle");
//
// File names from the list are joined to the content folder only when they stay inside it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/bundle_list.h"

namespace gf {

struct PatchElement {
    std::string EName;
    std::string ObfuscatorName;
    std::string MD5;
    std::uint64_t Size = 0;
    int Version = 0;
    bool IsEncrypAB = false;
    // Always five fields.
    std::string GetFileString() const;
};

class PatchManifest {
public:
    PatchManifest() = default;
    // An empty text logs "清单文件为空"; a malformed one logs its error. Both leave it empty.
    explicit PatchManifest(std::string_view text);

    bool IsEncrypAB = false;
    const std::string& RandomSeed() const { return randomSeed_; }
    int ResourceVersion = 0;
    std::string ResourceVersionData;
    const std::map<std::string, PatchElement, std::less<>>& DicPatchInfo() const {
        return elements_;
    }
    bool valid() const { return valid_; }

    bool TryGetValue(std::string_view bundleName, PatchElement& out) const;
    const PatchElement* Find(std::string_view bundleName) const;
    bool ContainsByBundleName(std::string_view bundleName) const {
        return Find(bundleName) != nullptr;
    }
    bool ContainsByMD5(const PatchElement& element) const;
    // 1: absent here or ours is older; 0: same version; 2: ours is newer.
    int CheckVer(const PatchElement& element) const;

private:
    std::string randomSeed_;
    std::map<std::string, PatchElement, std::less<>> elements_;
    bool valid_ = false;
};

struct BundleAssetInfo {
    BundleAssetInfo() = default;
    BundleAssetInfo(std::string bundleName, std::string localPath);
    BundleAssetInfo(std::string bundleName, std::string localPath, std::string remoteURL,
                    int version, bool isEncrypAB, std::string obfuscatorName,
                    std::string randomSeed, bool inApp);

    std::string BundleName;
    std::string ObfuscatorName;
    std::string LocalPath;
    std::string RemoteURL;
    int Version = 0;
    bool IsEncrypAB = false;
    std::string RandomSeed;
    bool IsInApp = true;
    // From the list, for the integrity check before the file is opened.
    std::string MD5;
    std::uint64_t Size = 0;
};

struct RawAssetInfo {
    RawAssetInfo() = default;
    RawAssetInfo(std::string assetName, std::string localPath);
    RawAssetInfo(std::string assetName, std::string localPath, std::string remoteURL, int version,
                 bool isInApp);
    std::string AssetName;
    std::string LocalPath;
    std::string RemoteURL;
    int Version = 0;
    bool IsInAPP = true;
};

class IBundleServices {
public:
    virtual ~IBundleServices() = default;
    virtual bool CheckContentIntegrity(std::string_view bundleName) = 0;
    virtual BundleAssetInfo GetAssetBundleInfo(std::string_view bundleName) = 0;
    virtual RawAssetInfo GetRawAssetInfo(std::string_view assetName) = 0;
    virtual bool CheckHaveLocalAsset(std::string_view bundleName) = 0;
    virtual bool IsDirectory() const { return false; }
};

// Bundles in the application's streaming content.
class StreamingBundleServices : public IBundleServices {
public:
    void ReadStreamingPatchManifest(std::string_view text);
    const PatchManifest& Manifest() const { return manifest_; }

    bool CheckContentIntegrity(std::string_view) override { return true; }
    BundleAssetInfo GetAssetBundleInfo(std::string_view bundleName) override;
    RawAssetInfo GetRawAssetInfo(std::string_view assetName) override;
    bool CheckHaveLocalAsset(std::string_view bundleName) override {
        return manifest_.ContainsByBundleName(bundleName);
    }

private:
    PatchManifest manifest_;
};

// Bundles in a folder of their own (a separately delivered asset pack).
class DirectoryBundleServices : public IBundleServices {
public:
    // assetPackType: 1 install-time (files count as shipped with the app), 2 fast-follow, 3 on
    // demand.
    DirectoryBundleServices(std::string_view text, std::string root, int assetPackType);
    const PatchManifest& Manifest() const { return manifest_; }

    bool CheckContentIntegrity(std::string_view) override { return true; }
    BundleAssetInfo GetAssetBundleInfo(std::string_view bundleName) override;
    RawAssetInfo GetRawAssetInfo(std::string_view assetName) override;
    bool CheckHaveLocalAsset(std::string_view) override { return true; }
    bool IsDirectory() const override { return true; }

private:
    PatchManifest manifest_;
    std::string root_;
    int assetPackType_;
};

// A file name from the list that stays inside its folder: relative, no "..", no NUL.
bool IsSafeBundleFileName(std::string_view fileName);

}  // namespace gf
