/*
 * Parses the bundle list into a map from bundle name to element and turns names into load records
 * with a local path. Both services own a manifest and pass it to the shared lookup templates,
 * differing in how they build the path and set the in-app flag. An unknown name or a refused file
 * name yields a record with an empty LocalPath, not an exception, so callers have to check for
 * that.
 */
#include "framework/resources/patch_manifest.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"

namespace gf {

// The order of the fields is the format: name "ui/a", file "x1", checksum "ab", size 120 and
// version 3 give "ui/a|x1|ab|120|3".
std::string PatchElement::GetFileString() const {
    return fmt::format("{}|{}|{}|{}|{}", EName, ObfuscatorName, MD5, Size, Version);
}

PatchManifest::PatchManifest(std::string_view text) {
    if (text.empty()) {
        CLog::AssetBundleLog("清单文件为空");
        return;
    }
    // The parsed list is checked before any member is filled, so a text that fails to parse leaves
    // the map empty.
    std::string error;
    auto list = eng::BundleList::parse(text, error);
    if (!list) {
        CLog::Error("ABFiles.txt: " + error);
        return;
    }
    IsEncrypAB = list->enciphered;
    randomSeed_ = list->seed;
    ResourceVersion = list->resourceVersion;
    ResourceVersionData = list->resourceVersionData;
    // Assignment by name means that a later entry replaces an earlier one with the same name.
    for (const auto& e : list->entries())
        elements_[e.name] = PatchElement{e.name, e.fileName, e.md5, e.size, e.version, false};
    // Set last, so neither early return above marks the manifest as valid.
    valid_ = true;
}

// The pointer refers into the manifest's own map; don't keep it once the manifest is replaced or
// destroyed.
const PatchElement* PatchManifest::Find(std::string_view bundleName) const {
    auto it = elements_.find(bundleName);
    return it == elements_.end() ? nullptr : &it->second;
}

// On a miss, out keeps whatever the caller had in it.
bool PatchManifest::TryGetValue(std::string_view bundleName, PatchElement& out) const {
    const PatchElement* e = Find(bundleName);
    if (e) out = *e;
    return e != nullptr;
}

// False both for an unknown name and for a differing checksum. The strings are compared exactly,
// so letter case counts.
bool PatchManifest::ContainsByMD5(const PatchElement& element) const {
    const PatchElement* e = Find(element.EName);
    return e && e->MD5 == element.MD5;
}

// Tells how the given element compares with the stored one. With version 3 stored, an element of
// version 5 gives 1, version 3 gives 0 and version 2 gives 2. An unknown name also gives 1, just
// like an outdated one.
int PatchManifest::CheckVer(const PatchElement& element) const {
    const PatchElement* e = Find(element.EName);
    if (!e || e->Version < element.Version) return 1;
    return e->Version == element.Version ? 0 : 2;
}

BundleAssetInfo::BundleAssetInfo(std::string bundleName, std::string localPath)
    : BundleName(std::move(bundleName)), LocalPath(std::move(localPath)) {}

// The log statement reads the members because the string parameters have already been moved from.
BundleAssetInfo::BundleAssetInfo(std::string bundleName, std::string localPath,
                                 std::string remoteURL, int version, bool isEncrypAB,
                                 std::string obfuscatorName, std::string randomSeed, bool inApp)
    : BundleName(std::move(bundleName)),
      ObfuscatorName(std::move(obfuscatorName)),
      LocalPath(std::move(localPath)),
      RemoteURL(std::move(remoteURL)),
      Version(version),
      IsEncrypAB(isEncrypAB),
      RandomSeed(std::move(randomSeed)),
      IsInApp(inApp) {
    // The seed is a cipher key: it stays out of the log.
    CLog::Log(
        LogTAG::AssetBundlesDetailed,
        fmt::format(
            "CreateBundleAssetInfo:BundleName=[{}] LocalPath=[{}] RemoteURL=[{}] Version=[{}]  "
            "IsEncrypAB=[{}] obfuscatorName[{}] randomSeed[{}] isInApp[{}]",
            BundleName, LocalPath, RemoteURL, Version, IsEncrypAB ? "True" : "False",
            ObfuscatorName, RandomSeed.empty() ? "" : "***", IsInApp ? "True" : "False"));
}

RawAssetInfo::RawAssetInfo(std::string assetName, std::string localPath)
    : RawAssetInfo(std::move(assetName), std::move(localPath), "", 0, true) {}

RawAssetInfo::RawAssetInfo(std::string assetName, std::string localPath, std::string remoteURL,
                           int version, bool isInApp)
    : AssetName(std::move(assetName)),
      LocalPath(std::move(localPath)),
      RemoteURL(std::move(remoteURL)),
      Version(version),
      IsInAPP(isInApp) {
    CLog::AssetBundleLog(
        fmt::format("CreateRawAssetInfo:AssetName=[{}] LocalPath=[{}] RemoteURL=[{}] Version=[{}]",
                    AssetName, LocalPath, RemoteURL, Version));
}

// Refuses an empty name, a leading slash, any backslash or NUL, and any part between slashes that
// is exactly "." or "..". So "ui/a.ab" passes and "ui/../a" does not, while "..a" passes because
// the whole part is compared.
bool IsSafeBundleFileName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // Equality is allowed for names ending in a slash: for "a/" the second round starts at 2, the
    // length, and examines an empty part. The break ends the loop after the last part.
    while (start <= name.size()) {
        auto end = name.find('/', start);
        auto part = name.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == ".." || part == ".") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

namespace {

// Looks a bundle up and, when its file name is safe, builds its record under root.
template <class MakePath>
BundleAssetInfo lookup(const PatchManifest& manifest, std::string_view bundleName, bool inApp,
                       MakePath makePath) {
    const PatchElement* e = manifest.Find(bundleName);
    if (!e) {
        CLog::Warning("Not found element in patch manifest : " + std::string(bundleName));
        return BundleAssetInfo(std::string(bundleName), "");
    }
    // Checked before makePath, because the path makers simply append this name to their root.
    if (!IsSafeBundleFileName(e->ObfuscatorName)) {
        CLog::Error("ABFiles.txt: file name of " + e->EName +
                    " leaves the content folder: " + e->ObfuscatorName);
        return BundleAssetInfo(std::string(bundleName), "");
    }
    BundleAssetInfo info(e->EName, makePath(*e), "", e->Version, manifest.IsEncrypAB,
                         e->ObfuscatorName, manifest.RandomSeed(), inApp);
    // The constructor takes neither checksum nor size, so both are filled in afterwards.
    info.MD5 = e->MD5;
    info.Size = e->Size;
    return info;
}

// The raw counterpart of lookup. Both refusals share one warning, and the record carries no
// checksum, size or cipher data.
template <class MakePath>
RawAssetInfo lookupRaw(const PatchManifest& manifest, std::string_view assetName, bool inApp,
                       MakePath makePath) {
    const PatchElement* e = manifest.Find(assetName);
    if (!e || !IsSafeBundleFileName(e->ObfuscatorName)) {
        CLog::Warning("Not found element in patch manifest : " + std::string(assetName));
        return RawAssetInfo(std::string(assetName), "");
    }
    return RawAssetInfo(e->EName, makePath(*e), "", e->Version, inApp);
}

}  // namespace

// Replaces the whole manifest. If the new text is empty or doesn't parse, the old entries are gone
// as well and every lookup misses.
void StreamingBundleServices::ReadStreamingPatchManifest(std::string_view text) {
    manifest_ = PatchManifest(text);
}

BundleAssetInfo StreamingBundleServices::GetAssetBundleInfo(std::string_view bundleName) {
    return lookup(manifest_, bundleName, true, [](const PatchElement& e) {
        // Joined without a separator, whereas DirectoryBundleServices puts a slash after its root.
        return AppSetting::ABStreamingAssetsPath() + e.ObfuscatorName;
    });
}

RawAssetInfo StreamingBundleServices::GetRawAssetInfo(std::string_view assetName) {
    return lookupRaw(manifest_, assetName, true, [](const PatchElement& e) {
        return AppSetting::ABStreamingAssetsPath() + e.ObfuscatorName;
    });
}

DirectoryBundleServices::DirectoryBundleServices(std::string_view text, std::string root,
                                                 int assetPackType)
    : manifest_(text), root_(std::move(root)), assetPackType_(assetPackType) {}

BundleAssetInfo DirectoryBundleServices::GetAssetBundleInfo(std::string_view bundleName) {
    // A bundle counts as in-app only for pack type 1; raw assets from this service are looked up
    // with the flag false whatever the type.
    return lookup(manifest_, bundleName, assetPackType_ == 1,
                  [this](const PatchElement& e) { return root_ + "/" + e.ObfuscatorName; });
}

RawAssetInfo DirectoryBundleServices::GetRawAssetInfo(std::string_view assetName) {
    return lookupRaw(manifest_, assetName, false,
                     [this](const PatchElement& e) { return root_ + "/" + e.ObfuscatorName; });
}

}  // namespace gf
