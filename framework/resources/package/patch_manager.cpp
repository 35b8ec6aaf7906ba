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

}  // namespace

PatchManager::PatchManager(PatchProcess patchProcess) : patchProcess_(patchProcess) {
    auto& yo = GameFrameEntry::GetModule<YOResourcesModule>();
    package_ = yo.Package();
    playMode_ = yo.PlayMode();
}

void PatchManager::StartPatch(std::function<void()> callBack) {
    UpdateManager::StartRoutine(PatchRoutine(std::move(callBack)));
}

eng::Routine PatchManager::PatchRoutine(std::function<void()> callBack) {
    auto finish = [&callBack] {
        if (callBack) callBack();
    };
    if (playMode_ != eng::pkg::PlayMode::Host || !package_) {
        CLog::FrameworkLog(" 当前为单机模式跳过热更过程");
        finish();
        co_return;
    }
    auto version = package_->updatePackageVersionAsync(false, kTimeout);
    co_await eng::wait::op(version);
    if (!version->succeeded()) {
        CLog::Error(version->error());
        finish();
        co_return;
    }
    const auto server = Utils::Long(version->packageVersion);
    const auto current = Utils::Long(package_->getPackageVersion());
    if (!server || !current) {
        CLog::Error("资源版本号不是整数：", version->packageVersion, "/",
                    package_->getPackageVersion());
        finish();
        co_return;
    }
    if (*current >= *server) {
        CLog::FrameworkLog("本地版本号超前 跳过热更");
        finish();
        co_return;
    }
    auto prepare = package_->preDownloadContentAsync(version->packageVersion, kTimeout);
    co_await eng::wait::op(prepare);
    if (!prepare->succeeded()) {
        CLog::Error(prepare->error());
        finish();
        co_return;
    }
    auto downloader = package_->createResourceDownloader(kMaxDownloading, kRetry, kTimeout);
    if (downloader->totalDownloadCount() == 0) {
        auto update = package_->updatePackageManifestAsync(version->packageVersion, true, kTimeout);
        co_await eng::wait::op(update);
        finish();
        co_return;
    }
    downloader->OnDownloadProgressCallback = OnDownloadProgressCallback;
    downloader->OnStartDownloadFileCallback = OnStartDownloadFileCallback;
    downloader->beginDownload();
    if (patchProcess_ == PatchProcess::V1) {
        finish();
        co_return;
    }
    co_await eng::wait::op(downloader);
    if (downloader->succeeded()) {
        auto update = package_->updatePackageManifestAsync(version->packageVersion, true, kTimeout);
        co_await eng::wait::op(update);
    } else {
        CLog::Error(downloader->error());
    }
    finish();
}

TagPatchManager::TagPatchManager() {
    auto& yo = GameFrameEntry::GetModule<YOResourcesModule>();
    playMode_ = yo.PlayMode();
    package_ = yo.Package();
}

void TagPatchManager::StartPatch(std::vector<std::string> tags, std::function<void()> callBack) {
    UpdateManager::StartRoutine(TagDownloadRoutine(std::move(tags), std::move(callBack)));
}

eng::Routine TagPatchManager::TagDownloadRoutine(std::vector<std::string> tags,
                                                 std::function<void()> callBack) {
    if (playMode_ != eng::pkg::PlayMode::Host || !package_) {
        CLog::Error(NotAvailable);
        if (ErrorAction) ErrorAction(NotAvailable);
        co_return;
    }
    auto downloader = package_->createResourceDownloader(tags, kMaxDownloading, kRetry, kTimeout);
    if (downloader->totalDownloadCount() == 0) {
        if (callBack) callBack();
        co_return;
    }
    downloader->OnDownloadProgressCallback = OnDownloadProgressCallback;
    downloader->OnStartDownloadFileCallback = OnStartDownloadFileCallback;
    downloader->OnDownloadOverCallback = OnDownloadOverCallback;
    downloader->beginDownload();
}

}  // namespace gf
