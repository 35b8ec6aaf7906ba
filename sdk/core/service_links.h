// What the SDK root asks of the managers that live in the SDK services. Their components
// (AdsManager, ReportManager) derive from these links as well; the root finds them on its
// object by type and does nothing (or answers false/0) while one is missing.
#pragma once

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
};

}  // namespace sdk
