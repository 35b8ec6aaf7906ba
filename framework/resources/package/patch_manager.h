// Brings the asset package up to the newest version on the content server (host play mode
// only): version check, pre-download of its manifest, download of what it needs, manifest
// switch. V1 calls back once the download has started; V2 waits for it.
//
//   gf::PatchManager patch(gf::PatchProcess::V2);
//   patch.OnDownloadProgressCallback = [](int total, int done, long long, long long) { ... };
//   patch.StartPatch([] { ... go on with the content there is ... });
//   // patch may go out of scope now: the routine holds the package, the process and copies of
//   // the callbacks as they were at StartPatch.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/package.h"
#include "engine/core/routine.h"

namespace gf {

enum class PatchProcess { V1 = 0, V2 = 1 };

class PatchManager {
public:
    explicit PatchManager(PatchProcess patchProcess);

    // Runs the patch routine; callBack runs once when it ends, whatever the outcome. The
    // routine needs nothing of the manager once started.
    void StartPatch(std::function<void()> callBack);

    eng::pkg::Downloader::ProgressCallback OnDownloadProgressCallback;
    eng::pkg::Downloader::StartFileCallback OnStartDownloadFileCallback;

private:
    PatchProcess patchProcess_;
    std::weak_ptr<eng::pkg::Package> package_;
    eng::pkg::PlayMode playMode_;
};

// Downloads, on request, the package files that carry any of the given tags (host play mode
// only; otherwise the caller's ErrorAction hears why).
class TagPatchManager {
public:
    static constexpr const char* NotAvailable = "当前为单机模式 无法使用下载功能";

    TagPatchManager();
    // callBack runs only when nothing needs downloading; the end of a download is reported
    // through OnDownloadOverCallback. Like the patch routine, the download needs nothing of
    // the manager once started.
    void StartPatch(std::vector<std::string> tags, std::function<void()> callBack);

    eng::pkg::Downloader::ProgressCallback OnDownloadProgressCallback;
    eng::pkg::Downloader::StartFileCallback OnStartDownloadFileCallback;
    eng::pkg::Downloader::OverCallback OnDownloadOverCallback;
    std::function<void(const std::string&)> ErrorAction;

private:
    eng::pkg::PlayMode playMode_;
    std::weak_ptr<eng::pkg::Package> package_;
};

}  // namespace gf
