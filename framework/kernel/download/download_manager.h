// Files fetched from URLs into local paths: tasks queued by priority and run by agents, each
// driving one web transfer into "<path>.download" and moving it into place when complete.
// One persistent object "DownloadManager", ticked every frame.
//
//   auto& dm = gf::DownloadManager::Instance();
//   int id = dm.AddDownload(dir + "/pack.zip", "https://cdn.example/pack.zip", 5);
//   if (dm.HaveDownTask(uri) != -1) dm.ChangeDownTaskPriority(id, 9);
//
// Every download starts from the first byte; a download that takes longer than Timeout in
// total fails with "Timeout"; a 416 answer deletes the partial file.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "framework/kernel/download/download_agent.h"
#include "framework/kernel/download/download_counter.h"

namespace gf {

class DownloadManager : public eng::Component {
    ENG_COMPONENT(DownloadManager)
public:
    static DownloadManager& Instance();
    static bool HasInstance() { return static_cast<bool>(instance_); }

    int FlushSize = 1048576;
    float Timeout = 300;

    std::function<void(const DownloadStartEventArgs&)> DownloadStart;
    std::function<void(const DownloadUpdateEventArgs&)> DownloadUpdate;
    std::function<void(const DownloadSuccessEventArgs&)> DownloadSuccess;
    std::function<void(const DownloadFailureEventArgs&)> DownloadFailure;

    int AddDownload(const std::string& downloadPath, const std::string& downloadUri) {
        return AddDownload(downloadPath, downloadUri, 0, {});
    }
    int AddDownload(const std::string& downloadPath, const std::string& downloadUri, int priority) {
        return AddDownload(downloadPath, downloadUri, priority, {});
    }
    int AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                    std::any userData) {
        return AddDownload(downloadPath, downloadUri, 0, std::move(userData));
    }
    int AddDownload(const std::string& downloadPath, const std::string& downloadUri, int priority,
                    std::any userData);

    // The serial id recorded for the URI, or -1.
    int HaveDownTask(const std::string& downloadUri) const;
    bool HaveDownTask(int serialId) const { return pool_.HaveDownTask(serialId); }
    void ChangeDownTaskPriority(int serialId, int priority) {
        pool_.ChangeTaskPriority(serialId, priority);
    }
    bool RemoveDownload(int serialId) { return pool_.RemoveTask(serialId); }
    void RemoveAllDownloads() { pool_.RemoveAllTasks(); }
    std::vector<TaskInfo> GetAllDownloadInfos() const { return pool_.GetAllTaskInfos(); }

    bool Paused() const { return pool_.Paused; }
    void SetPaused(bool paused) { pool_.Paused = paused; }
    int TotalAgentCount() const { return pool_.TotalAgentCount(); }
    int FreeAgentCount() const { return pool_.FreeAgentCount(); }
    int WorkingAgentCount() const { return pool_.WorkingAgentCount(); }
    int WaitingTaskCount() const { return pool_.WaitingTaskCount(); }
    float CurrentSpeed() const { return counter_.CurrentSpeed(); }

    void AddDownloadAgentHelper(DownloadAgentHelperBase& helper);
    void Shutdown();

protected:
    void update() override;
    void onDestroy() override;

private:
    DownloadBaseEventArgs Args(const DownloadAgent& agent) const;

    TaskPool<DownloadTask> pool_;
    DownloadCounter counter_{1.f, 10.f};
    std::map<std::string, int> tasksByUri_;
    static inline eng::Ref<DownloadManager> instance_;
};

}  // namespace gf
