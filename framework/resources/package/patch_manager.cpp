#include "framework/resources/package/patch_manager.h"

#include <cstdlib>

#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/kernel/global/utils.h"
#include "framework/resources/package/yo_resources_module.h"

namespace gf {
namespace {

constexpr int kTimeout = 60;
constexpr int kMaxDownloading = 10;
constexpr int kRetry = 3;

std::weak_ptr<eng::pkg::Package> Observe(eng::pkg::Package* package) {
    return package ? package->weak_from_this() : std::weak_ptr<eng::pkg::Package>();
}

// What a patch routine works with, copied when it starts: the routine outlives its manager.
struct PatchJob {
    PatchProcess process;
    eng::pkg::PlayMode playMode;
    std::shared_ptr<eng::pkg::Package> package;
    eng::pkg::Downloader::ProgressCallback onProgress;
    eng::pkg::Downloader::StartFileCallback onStartFile;
    std::function<void()> callBack;
};

eng::Routine PatchRoutine(PatchJob job) {
    auto finish = [&job] {
        if (job.callBack) job.callBack();
    };
    const std::shared_ptr<eng::pkg::Package>& package = job.package;
    if (job.playMode != eng::pkg::PlayMode::Host || !package) {
        CLog::FrameworkLog(" 当前为单机模式跳过热更过程");
        finish();
        co_return;
    }
    auto version = package->updatePackageVersionAsync(false, kTimeout);
    co_await eng::wait::op(version);
    if (!version->succeeded()) {
        CLog::Error(version->error());
        finish();
        co_return;
    }
    const auto server = Utils::Long(version->packageVersion);
    const auto current = Utils::Long(package->getPackageVersion());
    if (!server || !current) {
        CLog::Error("资源版本号不是整数：", version->packageVersion, "/",
                    package->getPackageVersion());
        finish();
        co_return;
    }
    if (*current >= *server) {
        CLog::FrameworkLog("本地版本号超前 跳过热更");
        finish();
        co_return;
    }
    auto prepare = package->preDownloadContentAsync(version->packageVersion, kTimeout);
    co_await eng::wait::op(prepare);
    if (!prepare->succeeded()) {
        CLog::Error(prepare->error());
        finish();
        co_return;
    }
    auto downloader = package->createResourceDownloader(kMaxDownloading, kRetry, kTimeout);
    if (downloader->totalDownloadCount() == 0) {
        auto update = package->updatePackageManifestAsync(version->packageVersion, true, kTimeout);
        co_await eng::wait::op(update);
        finish();
        co_return;
    }
    downloader->OnDownloadProgressCallback = job.onProgress;
    downloader->OnStartDownloadFileCallback = job.onStartFile;
    downloader->beginDownload();
    if (job.process == PatchProcess::V1) {
        finish();
        co_return;
    }
    co_await eng::wait::op(downloader);
    if (downloader->succeeded()) {
        auto update = package->updatePackageManifestAsync(version->packageVersion, true, kTimeout);
        co_await eng::wait::op(update);
    } else {
        CLog::Error(downloader->error());
    }
    finish();
}

struct TagJob {
    eng::pkg::PlayMode playMode;
    std::shared_ptr<eng::pkg::Package> package;
    std::vector<std::string> tags;
    eng::pkg::Downloader::ProgressCallback onProgress;
    eng::pkg::Downloader::StartFileCallback onStartFile;
    eng::pkg::Downloader::OverCallback onOver;
    std::function<void(const std::string&)> onError;
    std::function<void()> callBack;
};

eng::Routine TagDownloadRoutine(TagJob job) {
    if (job.playMode != eng::pkg::PlayMode::Host || !job.package) {
        CLog::Error(TagPatchManager::NotAvailable);
        if (job.onError) job.onError(TagPatchManager::NotAvailable);
        co_return;
    }
    auto downloader =
        job.package->createResourceDownloader(job.tags, kMaxDownloading, kRetry, kTimeout);
    if (downloader->totalDownloadCount() == 0) {
        if (job.callBack) job.callBack();
        co_return;
    }
    downloader->OnDownloadProgressCallback = job.onProgress;
    downloader->OnStartDownloadFileCallback = job.onStartFile;
    downloader->OnDownloadOverCallback = job.onOver;
    downloader->beginDownload();
}

}  // namespace

PatchManager::PatchManager(PatchProcess patchProcess) : patchProcess_(patchProcess) {
    auto& yo = GameFrameEntry::GetModule<YOResourcesModule>();
    package_ = Observe(yo.Package());
    playMode_ = yo.PlayMode();
}

void PatchManager::StartPatch(std::function<void()> callBack) {
    UpdateManager::StartRoutine(
        PatchRoutine({patchProcess_, playMode_, package_.lock(), OnDownloadProgressCallback,
                      OnStartDownloadFileCallback, std::move(callBack)}));
}

TagPatchManager::TagPatchManager() {
    auto& yo = GameFrameEntry::GetModule<YOResourcesModule>();
    playMode_ = yo.PlayMode();
    package_ = Observe(yo.Package());
}

void TagPatchManager::StartPatch(std::vector<std::string> tags, std::function<void()> callBack) {
    UpdateManager::StartRoutine(TagDownloadRoutine(
        {playMode_, package_.lock(), std::move(tags), OnDownloadProgressCallback,
         OnStartDownloadFileCallback, OnDownloadOverCallback, ErrorAction, std::move(callBack)}));
}

}  // namespace gf
