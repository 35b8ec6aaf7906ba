// TaskPool<T>: waiting tasks by priority, run on a bounded set of agents, idle agents retired.
//
//   gf::TaskPool<DownloadTask> pool;
//   pool.AddAgent(std::make_shared<DownloadAgent>());   // the owner keeps TotalAgentCount <=
//   Capacity pool.AddTask(task);                                  // higher Priority first, then
//   arrival pool.Update(dt, unscaledDt);                         // once per frame
//
// An agent free for 300 seconds of scaled time is shut down. Main thread only; tasks and
// agents may be removed while the pool walks its lists.
#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace gf {

// Base of pooled task records.
class TaskBase {
public:
    virtual ~TaskBase() = default;
    using ResultHandler = std::function<void(int kind, const std::any& args)>;

    int SerialId = 0;
    int Priority = 0;
    bool Done = false;
    ResultHandler ResultCallBack;

    virtual std::string Description() const { return {}; }
    void Initialize(int serialId, int priority, ResultHandler callback) {
        SerialId = serialId;
        Priority = priority;
        ResultCallBack = std::move(callback);
        Done = false;
    }
    virtual void Clear() {
        SerialId = 0;
        Priority = 0;
        Done = false;
        ResultCallBack = {};
    }
};

enum class StartTaskStatus { Done = 0, CanResume = 1, HasToWait = 2, UnknownError = 3 };
enum class TaskStatus { Todo = 0, Doing = 1, Done = 2 };

struct TaskInfo {
    int SerialId = 0;
    int Priority = 0;
    TaskStatus Status = TaskStatus::Todo;
    std::string Description;
};

template <class T>
class ITaskAgent {
public:
    virtual ~ITaskAgent() = default;
    std::shared_ptr<T> Task;
    float FreeWaitTimes = 0;
    virtual void Initialize() = 0;
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    virtual StartTaskStatus Start(std::shared_ptr<T> task) = 0;
    virtual void Reset() = 0;
    virtual void Shutdown() = 0;
};

template <class T>
class TaskPool {
public:
    using Agent = std::shared_ptr<ITaskAgent<T>>;
    static constexpr float kIdleSeconds = 300;

    int Capacity = 20;
    bool Paused = false;

    int FreeAgentCount() const { return int(free_.size()); }
    int WorkingAgentCount() const { return int(working_.size()); }
    int TotalAgentCount() const { return FreeAgentCount() + WorkingAgentCount(); }
    int WaitingTaskCount() const { return int(waiting_.size()); }

    void AddAgent(Agent agent) {
        if (!agent) throw std::invalid_argument("Task agent is invalid.");
        agent->Initialize();
        free_.push_back(std::move(agent));
    }

    void AddTask(std::shared_ptr<T> task) {
        auto it = waiting_.end();
        while (it != waiting_.begin()) {
            auto before = std::prev(it);
            if ((*before)->Priority >= task->Priority) break;
            it = before;
        }
        waiting_.insert(it, std::move(task));
    }

    bool RemoveTask(int serialId) {
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
            if ((*it)->SerialId != serialId) continue;
            auto task = *it;
            waiting_.erase(it);
            task->Clear();
            return true;
        }
        for (auto it = working_.begin(); it != working_.end(); ++it) {
            if (!(*it)->Task || (*it)->Task->SerialId != serialId) continue;
            release(it);
            return true;
        }
        return false;
    }

    void RemoveAllTasks() {
        for (auto& task : waiting_) task->Clear();
        waiting_.clear();
        while (!working_.empty()) release(working_.begin());
    }

    bool HaveDownTask(int serialId) const {
        for (const auto& agent : working_)
            if (agent->Task && agent->Task->SerialId == serialId) return true;
        for (const auto& task : waiting_)
            if (task->SerialId == serialId) return true;
        return false;
    }

    void ChangeTaskPriority(int serialId, int priority) {
        for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it) {
            if ((*it)->SerialId != serialId) continue;
            if ((*it)->Priority == priority) return;
            auto task = *it;
            waiting_.erase(std::next(it).base());
            task->Priority = priority;
            AddTask(std::move(task));
            return;
        }
    }

    std::vector<TaskInfo> GetAllTaskInfos() const {
        std::vector<TaskInfo> out;
        for (const auto& agent : working_)
            if (agent->Task)
                out.push_back({agent->Task->SerialId, agent->Task->Priority,
                               agent->Task->Done ? TaskStatus::Done : TaskStatus::Doing,
                               agent->Task->Description()});
        for (const auto& task : waiting_)
            out.push_back({task->SerialId, task->Priority, TaskStatus::Todo, task->Description()});
        return out;
    }

    void Update(float elapseSeconds, float realElapseSeconds) {
        if (Paused) return;
        // Agents answer from inside Update and Start (a finished request may remove or add
        // tasks), so the walks hold their own copies and skip what has left the lists.
        for (const Agent& agent : std::vector<Agent>(working_.begin(), working_.end())) {
            auto it = std::find(working_.begin(), working_.end(), agent);
            if (it == working_.end()) continue;
            if (agent->Task && agent->Task->Done)
                release(it);
            else
                agent->Update(elapseSeconds, realElapseSeconds);
        }
        for (const auto& task : std::vector<std::shared_ptr<T>>(waiting_.begin(), waiting_.end())) {
            if (free_.empty()) break;
            auto it = std::find(waiting_.begin(), waiting_.end(), task);
            if (it == waiting_.end()) continue;
            Agent agent = free_.front();
            free_.pop_front();
            working_.push_back(agent);
            StartTaskStatus status = agent->Start(task);
            if (status == StartTaskStatus::CanResume) {
                std::erase(waiting_, task);
                continue;
            }
            agent->Reset();
            std::erase(working_, agent);
            free_.push_back(agent);
            if (status != StartTaskStatus::HasToWait && std::erase(waiting_, task)) task->Clear();
        }
        for (auto it = free_.begin(); it != free_.end();) {
            (*it)->FreeWaitTimes += elapseSeconds;
            if ((*it)->FreeWaitTimes >= kIdleSeconds) {
                Agent retired = *it;
                it = free_.erase(it);
                retired->Shutdown();
            } else {
                ++it;
            }
        }
    }

    void Shutdown() {
        RemoveAllTasks();
        for (auto& agent : free_) agent->Shutdown();
        free_.clear();
    }

private:
    // Resets a working agent, frees it and clears its task; the next working node.
    typename std::list<Agent>::iterator release(typename std::list<Agent>::iterator it) {
        Agent agent = *it;
        auto task = agent->Task;
        agent->Reset();
        agent->FreeWaitTimes = 0;
        free_.push_back(agent);
        auto next = working_.erase(it);
        if (task) task->Clear();
        return next;
    }

    std::list<Agent> free_, working_;
    std::list<std::shared_ptr<T>> waiting_;
};

}  // namespace gf
