// What the SDK core asks of the managers that live in the SDK services. Their components
// (AdsManager, ReportManager) derive from these links as well; the core finds them on the root
// object by type and does nothing (or answers false/0/nothing) while one is missing.
#pragma once

#include <optional>
#include <string>

namespace sdk {

class AdsRootLink {
public:
    virtual ~AdsRootLink() = default;
    virtual bool IsCanShowVideo() = 0;
    virtual bool isVideoReady() = 0;
    virtual int GetDrawVideoButtonStatusStatic() = 0;
    virtual void ShowDrawVideoStatic() = 0;
    virtual void NotifyScreenSizeChanged() = 0;
    virtual void SetIsOpenAdsRepory(bool on) = 0;
    // The rewarded-video button table is read again at its next lookup.
    virtual void VideoBtnResetLoaded() = 0;
};

class ReportRootLink {
public:
    virtual ~ReportRootLink() = default;
    virtual void InitReportManager() = 0;
    // A release package asked for test domains.
    virtual void ReportGetDType() {}
    // A release package opened the GM module (the intranet check said so).
    virtual void ReportGMLogOpen() {}
    // A label event sent once per install.
    virtual void ReportEventOnlyOnce(const std::string& key, const std::string& label) {
        (void)key;
        (void)label;
    }
    virtual void ReportLoginUserIDChange(const std::string& preUserId, const std::string& userId) {
        (void)preUserId;
        (void)userId;
    }
};

// The SDK's own cache on the device (once-only report keys, the device id), kept by the
// report services.
class SdkCacheLink {
public:
    virtual ~SdkCacheLink() = default;
    virtual bool CacheLoaded() const = 0;
    virtual std::optional<std::string> CachedDeviceId() const = 0;
    virtual bool HasOnceReportKey(const std::string& key) const = 0;
    // Appends the key and saves the cache file.
    virtual void AddOnceReportKey(const std::string& key) = 0;
    // Deletes the per-game and the global cache files.
    virtual void DeleteCacheFiles() {}
};

}  // namespace sdk
