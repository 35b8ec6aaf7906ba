/*
 * Drives the task pool with scripted agents and checks which task starts when, on which agent, and
 * what becomes of both afterwards. Tasks wait in priority order; Update hands them to free agents,
 * whose Start answer decides whether the task runs, waits or is dropped. Agents record each call
 * they get, so the tests can compare the exact order, and tasks count how often they were cleared.
 * Time is passed into Update, so idle periods need no real waiting.
 */
#include <gtest/gtest.h>

#include <deque>

#include "framework/data/task_pool.h"

namespace {

using gf::StartTaskStatus;
using gf::TaskStatus;

// cleared shows when the pool has finished with a task; the base Clear must still run so that the
// base part is reset too.
struct Job : gf::TaskBase {
    std::string name;
    int cleared = 0;
    std::string Description() const override { return name; }
    void Clear() override {
        ++cleared;
        gf::TaskBase::Clear();
    }
};

std::shared_ptr<Job> job(int id, int priority, std::string name = {}) {
    auto j = std::make_shared<Job>();
    j->Initialize(id, priority, {});
    j->name = name.empty() ? "job" + std::to_string(id) : std::move(name);
    return j;
}

// An agent that answers Start from a script and records what the pool asked of it.
struct ScriptedAgent : gf::ITaskAgent<Job> {
    // Answers are used up from the front; with none left, Start says CanResume, so an agent
    // without a script accepts its task.
    std::deque<StartTaskStatus> answers;
    std::vector<std::string> calls;
    // Runs inside the pool's own Update, which lets a test change the pool in the middle of its
    // pass.
    std::function<void()> onUpdate;
    void Initialize() override { calls.push_back("init"); }
    void Update(float, float) override {
        calls.push_back("update");
        if (onUpdate) onUpdate();
    }
    StartTaskStatus Start(std::shared_ptr<Job> task) override {
        calls.push_back("start " + task->name);
        StartTaskStatus s = StartTaskStatus::CanResume;
        if (!answers.empty()) {
            s = answers.front();
            answers.pop_front();
        }
        // The agent takes hold of the task only if it will go on running; after the other answers
        // the pool resets the agent.
        if (s == StartTaskStatus::CanResume) Task = task;
        return s;
    }
    void Reset() override {
        calls.push_back("reset");
        Task = nullptr;
    }
    void Shutdown() override { calls.push_back("shutdown"); }
};

std::vector<int> serials(const std::vector<gf::TaskInfo>& infos) {
    std::vector<int> out;
    for (const auto& i : infos) out.push_back(i.SerialId);
    return out;
}

TEST(TaskPoolTest, PriorityOrderAndChanges) {
    gf::TaskPool<Job> pool;
    EXPECT_EQ(pool.Capacity, 20);
    EXPECT_FALSE(pool.Paused);
    pool.AddTask(job(1, 0));
    pool.AddTask(job(2, 5));
    pool.AddTask(job(3, 0));
    pool.AddTask(job(4, 5));
    pool.AddTask(job(5, 9));
    // Higher priority comes first and equal priorities keep the order of adding: 5 (9), then 2 and
    // 4 (5), then 1 and 3 (0).
    EXPECT_EQ(serials(pool.GetAllTaskInfos()), (std::vector<int>{5, 2, 4, 1, 3}));
    // The list looks unchanged, but job 1 now has priority 5 and stands last among its equals,
    // ahead of job 3.
    pool.ChangeTaskPriority(1, 5);  // behind the tasks of equal priority
    EXPECT_EQ(serials(pool.GetAllTaskInfos()), (std::vector<int>{5, 2, 4, 1, 3}));
    pool.ChangeTaskPriority(2, 5);  // unchanged priority: stays
    pool.ChangeTaskPriority(3, 10);
    EXPECT_EQ(serials(pool.GetAllTaskInfos()), (std::vector<int>{3, 5, 2, 4, 1}));
    pool.ChangeTaskPriority(99, 1);  // unknown: nothing
    EXPECT_EQ(pool.WaitingTaskCount(), 5);
    EXPECT_TRUE(pool.HaveDownTask(4));
    EXPECT_TRUE(pool.RemoveTask(4));
    EXPECT_FALSE(pool.HaveDownTask(4));
    EXPECT_FALSE(pool.RemoveTask(4));
    EXPECT_THROW(pool.AddAgent(nullptr), std::invalid_argument);
}

TEST(TaskPoolTest, StartAnswersAndFinishedTasks) {
    gf::TaskPool<Job> pool;
    auto a = std::make_shared<ScriptedAgent>();
    auto b = std::make_shared<ScriptedAgent>();
    pool.AddAgent(a);
    pool.AddAgent(b);
    EXPECT_EQ(a->calls, (std::vector<std::string>{"init"}));
    auto done = job(1, 9), waits = job(2, 8), runs = job(3, 7), failing = job(4, 6);
    // Each agent is used twice in one Update, so it has two answers. The falling priorities 9 to 6
    // make the tasks start in the order they are listed.
    a->answers = {StartTaskStatus::Done, StartTaskStatus::CanResume};
    b->answers = {StartTaskStatus::HasToWait, StartTaskStatus::UnknownError};
    for (auto& j : {done, waits, runs, failing}) pool.AddTask(j);

    pool.Update(0.1f, 0.1f);
    // a: done at once (freed, to the back); b: has to wait (freed); a again: runs; b: error.
    EXPECT_EQ(a->calls, (std::vector<std::string>{"init", "start job1", "reset", "start job3"}));
    EXPECT_EQ(b->calls,
              (std::vector<std::string>{"init", "start job2", "reset", "start job4", "reset"}));
    // Tasks that ended, by success or by error, are cleared once; the one that has to wait keeps
    // its state and stays queued.
    EXPECT_EQ(done->cleared, 1);
    EXPECT_EQ(failing->cleared, 1);
    EXPECT_EQ(waits->cleared, 0);
    EXPECT_EQ(pool.WorkingAgentCount(), 1);
    EXPECT_EQ(pool.FreeAgentCount(), 1);
    // Running tasks are listed before waiting ones, so job3 (priority 7) precedes job2 (priority
    // 8).
    auto infos = pool.GetAllTaskInfos();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].SerialId, 3);
    EXPECT_EQ(infos[0].Status, TaskStatus::Doing);
    EXPECT_EQ(infos[0].Description, "job3");
    EXPECT_EQ(infos[1].SerialId, 2);
    EXPECT_EQ(infos[1].Status, TaskStatus::Todo);

    // The info reads the flag directly, so it shows Done before the pool has handled the task in
    // its next Update.
    runs->Done = true;
    EXPECT_EQ(pool.GetAllTaskInfos()[0].Status, TaskStatus::Done);
    // An arbitrary value that would show through if freeing the agent did not reset its idle time.
    a->FreeWaitTimes = 42;
    pool.Update(0.1f, 0.1f);  // job3 seen done: a freed (idle time 0); b takes job2
    EXPECT_EQ(runs->cleared, 1);
    EXPECT_EQ(a->calls.back(), "reset");
    EXPECT_FLOAT_EQ(a->FreeWaitTimes, 0.1f) << "reset to 0, then this frame's idle time";
    EXPECT_EQ(b->calls.back(), "start job2");
    EXPECT_EQ(pool.WaitingTaskCount(), 0);
    EXPECT_EQ(pool.TotalAgentCount(), 2);
}

TEST(TaskPoolTest, PauseIdleRetirementAndShutdown) {
    gf::TaskPool<Job> pool;
    auto idle = std::make_shared<ScriptedAgent>();
    auto busy = std::make_shared<ScriptedAgent>();
    // Free agents are used in the order they were added, so this one gets the single task and the
    // other stays idle.
    pool.AddAgent(busy);
    pool.AddAgent(idle);
    pool.AddTask(job(1, 0));
    pool.Paused = true;
    pool.Update(1000, 1000);
    EXPECT_EQ(pool.WaitingTaskCount(), 1) << "paused: nothing runs, idle time does not count";
    EXPECT_EQ(idle->FreeWaitTimes, 0);
    pool.Paused = false;
    pool.Update(0, 0);  // busy takes the task
    for (int i = 0; i < 299; ++i) pool.Update(1, 1);
    EXPECT_EQ(pool.FreeAgentCount(), 1);
    // Only the first argument adds to idle time: 299 + 0.5 = 299.5, still below 300, although the
    // second is 100. The next 0.5 reaches 300.
    pool.Update(0.5f, 100);  // scaled time counts
    EXPECT_EQ(pool.FreeAgentCount(), 1);
    pool.Update(0.5f, 0);
    EXPECT_EQ(pool.FreeAgentCount(), 0) << "300 s idle: retired";
    EXPECT_EQ(idle->calls.back(), "shutdown");
    EXPECT_EQ(pool.WorkingAgentCount(), 1);

    pool.AddTask(job(2, 0));
    pool.Shutdown();
    EXPECT_EQ(pool.TotalAgentCount(), 0);
    EXPECT_EQ(pool.WaitingTaskCount(), 0);
    EXPECT_EQ(busy->calls.back(), "shutdown");
    // A working agent is reset first, letting go of its task, and then shut down.
    EXPECT_EQ(busy->calls[busy->calls.size() - 2], "reset");
}

TEST(TaskPoolTest, AgentsMayChangeThePoolFromUpdate) {
    gf::TaskPool<Job> pool;
    auto a = std::make_shared<ScriptedAgent>();
    auto b = std::make_shared<ScriptedAgent>();
    pool.AddAgent(a);
    pool.AddAgent(b);
    pool.AddTask(job(1, 0));
    pool.AddTask(job(2, 0));
    pool.Update(0, 0);
    ASSERT_EQ(pool.WorkingAgentCount(), 2);
    // a's request answers and its owner cancels both running downloads from the callback.
    a->onUpdate = [&] {
        // Removes the task of an agent later in the pass, then the caller's own, then queues a new
        // one. The pass must survive its list of working agents shrinking under it.
        pool.RemoveTask(2);
        pool.RemoveTask(1);
        pool.AddTask(job(3, 0));
    };
    pool.Update(0, 0);
    // Zero also covers the first Update: an agent that starts a task is not updated in that same
    // pass.
    EXPECT_EQ(std::count(b->calls.begin(), b->calls.end(), "update"), 0) << "b left the list";
    EXPECT_EQ(pool.WorkingAgentCount(), 1) << "job3 started on a freed agent";
    EXPECT_EQ(serials(pool.GetAllTaskInfos()), (std::vector<int>{3}));
    // Running tasks are removed as well as waiting ones, which is why both agents are free
    // afterwards.
    pool.RemoveAllTasks();
    EXPECT_EQ(pool.FreeAgentCount(), 2);
    EXPECT_EQ(pool.GetAllTaskInfos().size(), 0u);
}

}  // namespace
