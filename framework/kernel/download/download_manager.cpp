/*
 * Ties a task pool to its download agents and republishes the agents' callbacks as events for the
 * game. Adding a download may create an agent and then queues the task; the frame tick drives the
 * pool, and the callbacks feed the speed counter and remove ended tasks from the URI table.
 */
#include "framework/kernel/download/download_manager.h"

#include "engine/core/player.h"
#include "engine/core/world.h"
#include "framework/kernel/core/game_frame_exception.h"
#include "framework/kernel/core/scene_utils.h"

namespace gf {

// The cached reference is tried first, then an object of that name, then a new one; getOrAdd
// reuses a manager already sitting on the object.
DownloadManager& DownloadManager::Instance() {
    if (auto* m = instance_.get()) return *m;
    eng::Object* object = eng::world().find("DownloadManager");
    if (!object) object = eng::Object::create("DownloadManager").get();
    object->keepAcrossLoads();
    auto& manager = object->getOrAdd<DownloadManager>();
    instance_ = eng::Ref<DownloadManager>(&manager);
    return manager;
}

int DownloadManager::AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                                 int priority, std::any userData) {
    if (downloadPath.empty()) throw GameFrameException("Download path is invalid.");
    if (downloadUri.empty()) throw GameFrameException("Download uri is invalid.");
    // An agent is added only when waiting tasks already use up the free ones: the first download
    // finds 0 waiting and 0 free and gets an agent, while one idle agent with nothing waiting is
    // reused.
    if (pool_.TotalAgentCount() <= pool_.Capacity &&
        pool_.WaitingTaskCount() >= pool_.FreeAgentCount())
        AddDownloadAgentHelper(Helper::CreateHelper<WebDownloadAgentHelper>());
    // FlushSize and Timeout are copied into the task, so changing them later affects only
    // downloads added afterwards.
    auto task = DownloadTask::Create(downloadPath, downloadUri, priority, FlushSize, Timeout,
                                     std::move(userData), {});
    // Read before the move below, after which task may be empty.
    int id = task->SerialId;
    pool_.AddTask(std::move(task));
    // try_emplace leaves an existing entry alone, so a URI added twice keeps its first id here
    // while the second id is still returned.
    tasksByUri_.try_emplace(downloadUri, id);
    return id;
}

int DownloadManager::HaveDownTask(const std::string& downloadUri) const {
    auto it = tasksByUri_.find(downloadUri);
    return it == tasksByUri_.end() ? -1 : it->second;
}

DownloadBaseEventArgs DownloadManager::Args(const DownloadAgent& agent) const {
    const auto& t = *agent.Task;
    return {t.SerialId, t.DownloadPath, t.DownloadUri, agent.CurrentLength(), t.UserData};
}

void DownloadManager::AddDownloadAgentHelper(DownloadAgentHelperBase& helper) {
    auto agent = std::make_shared<DownloadAgent>(helper);
    agent->DownloadAgentStart = [this](DownloadAgent& a) {
        if (DownloadStart) DownloadStart(DownloadStartEventArgs{Args(a)});
    };
    agent->DownloadAgentUpdate = [this](DownloadAgent& a, int delta) {
        // Counted before the listener check, so the speed works with no listener set.
        counter_.RecordDownloadedLength(delta);
        if (DownloadUpdate) DownloadUpdate(DownloadUpdateEventArgs{Args(a)});
    };
    // A finished or failed task leaves the URI table whether or not anyone listens, so the
    // same file can be fetched again later in the session.
    agent->DownloadAgentSuccess = [this](DownloadAgent& a, std::int64_t) {
        // Erased before the listener runs, so the listener can already add the same URI again and
        // have the new id recorded.
        tasksByUri_.erase(a.Task->DownloadUri);
        if (DownloadSuccess) DownloadSuccess(DownloadSuccessEventArgs{Args(a)});
    };
    agent->DownloadAgentFailure = [this](DownloadAgent& a, const std::string& message) {
        tasksByUri_.erase(a.Task->DownloadUri);
        if (DownloadFailure) {
            DownloadFailureEventArgs e{Args(a)};
            // Replaces the length Args took from the agent: a failure reports zero.
            e.CurrentLength = 0;
            e.ErrorMessage = message;
            DownloadFailure(e);
        }
    };
    pool_.AddAgent(std::move(agent));
}

void DownloadManager::update() {
    const auto& t = eng::time();
    // The pool goes first so that lengths recorded during its tick count in this frame's speed.
    pool_.Update(static_cast<float>(t.deltaTime), static_cast<float>(t.unscaledDeltaTime));
    counter_.Update(static_cast<float>(t.deltaTime), static_cast<float>(t.unscaledDeltaTime));
}

void DownloadManager::Shutdown() {
    pool_.Shutdown();
    counter_.Shutdown();
    tasksByUri_.clear();
    // Cleared before the object is destroyed, so Instance no longer hands out this manager.
    instance_.reset();
    eng::destroy(&object());
}

void DownloadManager::onDestroy() {
    pool_.Shutdown();
    // Also covers destruction without Shutdown; the comparison keeps a different registered
    // manager in place.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace gf
