// TimeModule: the game's clock and its three timer families, driven by one update per frame.
//
//   auto& time = gf::GameFrameEntry::GetModule<gf::TimeModule>();
//   int id = time.SetCountDown(3, [](int id) { ... }, [](int id, int left) { ... });  // wall clock
//   time.AddFrameTimer(2.f, false, [] { ... });       // frame time; starts at the next update
//   time.AddLoopTimer(30, true, [](int s) { report(s); });   // hands over on game pause
//   time.RemoveTime(id);  time.RemoveFrameTimer(id);  time.RemoveLoopTimer(id);
//
// The clock counts milliseconds from 1970-01-01 08:00:00 local time (see TimeHelper), plus the
// server offset once SetServerTime was called. Wall-clock timers follow that clock whatever the
// focus or time scale. Frame and loop timers advance by frame time, stand still while the
// application has no focus, and ignore unscaled frames of more than one second. Ids come from
// one counter shared by all families. Timers added or removed inside an update take effect at
// the next one. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/kernel/core/game_frame_module.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/media/time/local_clock.h"

namespace gf {

class TimeModule : public GameFrameModule {
public:
    using CompleteHandler = std::function<void(int id)>;
    using EveryHandle = std::function<void(int id, int remain)>;

    int Priority() const override { return ModulePriority::TimeModule; }
    void Init(const Args& args) override;
    void OnStart() override;
    void OnUpdate(float deltaTime, float unscaledDeltaTime) override;
    void Shutdown() override;

    // Clock.
    double GetNowTime();
    std::int64_t GetNowTimeLong();
    std::int32_t GetNowTimeInt();
    double RealtimeSinceStartup() const { return realtime_ * 1000; }
    static std::int32_t GetToDayZeroTime();
    static std::int32_t GetNextDayTwoTime();
    static void SetStartTime(int year, int month, int day);
    void SetServerTime(double serverSeconds);
    static bool IsFocus();

    // Wall-clock countdowns and deadlines: -1 and nothing registered without onComplete.
    int SetCountDown(int seconds, CompleteHandler onComplete, EveryHandle everySecond = {});
    int SetCountDownByMillisecond(int milliseconds, CompleteHandler onComplete,
                                  EveryHandle everyTick = {});
    int SetDeadLine(int seconds, CompleteHandler onComplete, EveryHandle everySecond = {});
    int SetDeadLineMs(double milliseconds, CompleteHandler onComplete,
                      EveryHandle everySecond = {});
    // -1 (no id used) when the text is not a decimal number.
    int SetDeadLineStr(std::string_view seconds, CompleteHandler onComplete,
                       EveryHandle everySecond = {});
    // Periodic handlers: -1 without a handler.
    int SetEverySecond(EveryHandle handle, int seconds = 1);
    int SetEveryMilliSecond(EveryHandle handle, int milliseconds = 1);
    int SetEveryMinute(EveryHandle handle, int minutes = 1);
    void RemoveTime(int id);

    // Frame timers.
    int AddFrameTimer(float duration, bool useTimeScale, std::function<void()> onFinish,
                      std::function<void(float)> onUpdate = {},
                      std::function<void()> everySecond = {});
    int AddFrameEverySecondTimer(bool useTimeScale, std::function<void()> action);
    int AddFrameEveryMinuteTimer(bool useTimeScale, std::function<void()> action);
    void RemoveFrameTimer(int id);

    // Loop timers.
    int AddLoopTimer(int step, bool useGamePause, std::function<void(int)> callBack,
                     bool isPlay = true, bool useTimeScale = false);
    int AddLoopTimer(float step, bool useGamePause, bool useTimeScale, bool isPlay,
                     std::function<void(float)> callBack);
    int AddLoopTimer(int step, std::function<void(int)> callBack, bool isPlay = true,
                     bool useTimeScale = false);
    void RemoveLoopTimer(int id, std::function<void(int)> onRemove = {});
    void PauseLoopTimer(int id, std::function<void(int)> onPause = {});
    void PlayLoopTimer(int id);
    void ResetLoopTimer(int id, bool resetTotal = true);
    int GetLoopTimerValue(int id);

    // Counts for tests and the debugger: registered timers of each family.
    std::size_t FrameTimerCount() const;
    std::size_t LoopTimerCount() const { return loopTimers_.size(); }
    std::size_t WallTimerCount() const;

private:
    // Handlers are shared, so that the passes' snapshots copy no callable.
    struct TickCounter {
        std::shared_ptr<const EveryHandle> handle;
        int maxTime = 1;
        float curTime = 0;
        void Call(int id, int remain, float elapsed);
    };
    struct FrameTimer {
        int id = 0;
        float duration = 0;
        float passTime = 0;
        bool useTimeScale = false;
        bool isLoop = false;
        bool isComplete = false;
        std::function<void()> onFinish;
        std::function<void(float)> onUpdate;
        void Tick();
    };
    struct LoopTimer {
        int id = 0;
        int LoopSteepTime = 0;
        float LoopSteepTimeFloat = 0;
        bool IsFloat = false;
        bool UseGamePause = false;
        bool UseTimeScale = false;
        std::function<void(int)> CallBack;
        std::function<void(float)> FloatCallBack;
        float CurTime = 0;
        bool IsPause = false;
        float TotalTime = 0;
        void AddTimes(float deltaTime, float unscaledDeltaTime);
        void Check();
        void GamePause();
    };
    using Ticks = std::map<int, TickCounter>;

    int nextId() { return ++timerId_; }
    int addDeadline(double deadline, CompleteHandler onComplete, EveryHandle tick, Ticks& group);
    int addPeriodic(EveryHandle handle, int period, Ticks& group);
    void wallClockPass(double nowMs);
    void callGroup(Ticks& group, double nowMs, double unitMs, float elapsed);
    // Every timer of every family gone, ids from the start.
    void ClearTimers();
    void loopTimerPass(float deltaTime, float unscaledDeltaTime);
    void frameTimerPass();
    int addLoop(LoopTimer timer);
    LoopTimer* registeredLoop(int id, std::string_view warning);
    void OnGameFocus(const Args& args);
    void OnGamePause(const Args& args);

    int timerId_ = 0;
    double realtime_ = 0;
    double lastSecondTime_ = 0, lastMillisecondTime_ = 0, lastMinuteTime_ = 0;

    std::map<int, std::shared_ptr<const CompleteHandler>> completeHandlers_;
    std::map<int, double> deadLines_;
    Ticks everySecondHandles_, everyMillisecondHandles_, everyMinuteHandles_;

    std::map<int, FrameTimer> frameTimers_, frameSecondTimers_, frameMinuteTimers_;
    std::vector<FrameTimer> addFrameTimers_, addFrameSecondTimers_, addFrameMinuteTimers_;
    std::vector<int> removeFrameTimerRequests_, removeFrameTimerIds_;

    std::map<int, LoopTimer> loopTimers_;
    std::vector<LoopTimer> addLoopTimers_;
    std::vector<int> removeLoopTimerIds_;

    MsgDispatcher::EventHandler focusHandler_, pauseHandler_;

    // What the wall-clock pass works through, kept so that their room is reused.
    std::vector<std::pair<int, std::shared_ptr<const CompleteHandler>>> completeSnapshot_;
    std::vector<int> finished_, tickIds_;
};

}  // namespace gf
