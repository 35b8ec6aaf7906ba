/*
 * Runs three kinds of timers from OnUpdate: wall-clock timers measured against local time plus a
 * server offset, loop timers fed with the frame's deltas, and frame timers that read the engine's
 * time themselves. Wall-clock timers change their maps at once, and the pass walks snapshots. Loop
 * and frame timers queue additions and removals, which the next pass applies before it advances
 * anything. The clock settings and the focus flag are shared by all module instances.
 */
#include "framework/media/time/time_module.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/global_event_type.h"
#include "framework/media/time/time_helper.h"

namespace gf {
namespace {

using namespace std::chrono;

// Class-level state: outlives module instances.
struct Clock {
    // The zero point for GetNowTime and for stored deadlines.
    LocalTime startTime = TimeHelper::OriginTime();
    LocalTime nowTime = TimeHelper::OriginTime();
    // Milliseconds added to the device reading to reach server time.
    double serverTimeOffset = 0;
    // Set by the first SetServerTime call, which alone restarts the per-second mark.
    bool isSetServerTime = false;
    // While false, loop and frame timers gain no time; wall-clock timers go on.
    bool isFocus = true;
};
Clock& clock() {
    static Clock c;
    return c;
}

double millisSinceStart(LocalTime t) {
    return duration<double, std::milli>(t - clock().startTime).count();
}

int remainIn(double deadlineDistance, double unitMs) {
    // The distance is held as an int32 of milliseconds first; beyond that it saturates.
    double clamped = std::clamp(deadlineDistance, -2147483648.0, 2147483647.0);
    // Division cuts toward zero: 2500 ms left with a unit of 1000 gives 2, and a deadline missed
    // by 500 ms gives 0.
    return int(std::int32_t(clamped) / std::int64_t(unitMs));
}

// Seconds handed to int callbacks: truncated; a value with no int32 form (infinite, NaN, out
// of range) reads as the smallest int32, as the platform's conversion gives it.
int truncated(float seconds) {
    // As a float, the lower bound rounds to -2147483648, which is the smallest int32 itself, so
    // returning the minimum is exact there. The upper bound is the first float that no longer
    // fits.
    if (!std::isfinite(seconds) || seconds <= -2147483649.f || seconds >= 2147483648.f)
        return std::numeric_limits<int>::min();
    return int(seconds);
}

template <class List>
void erasePending(List& list, int id) {
    std::erase_if(list, [id](const auto& t) { return t.id == id; });
}

}  // namespace

// ---- module ----

void TimeModule::Init(const Args&) {
    // Undoes an earlier SetStartTime, as the clock outlives the module.
    clock().startTime = TimeHelper::OriginTime();
    ClearTimers();
    InitDone();
}

void TimeModule::ClearTimers() {
    completeHandlers_.clear();
    deadLines_.clear();
    everySecondHandles_.clear();
    everyMillisecondHandles_.clear();
    everyMinuteHandles_.clear();
    removeLoopTimerIds_.clear();
    loopTimers_.clear();
    frameTimers_.clear();
    frameSecondTimers_.clear();
    frameMinuteTimers_.clear();
    timerId_ = 0;
    // With the mark at zero, the next pass sees a very large elapsed time, so per-second handlers
    // present by then are called at once instead of after their period.
    lastSecondTime_ = 0;
    lastMinuteTime_ = 0;
}

void TimeModule::OnStart() {
    // The handlers are kept in members because Shutdown needs the same ones to unregister.
    focusHandler_ = MsgDispatcher::EventHandler::Bind(this, &TimeModule::OnGameFocus);
    pauseHandler_ = MsgDispatcher::EventHandler::Bind(this, &TimeModule::OnGamePause);
    MsgDispatcher::AddEventListener(GlobalEventType::NewGamePause, pauseHandler_);
    MsgDispatcher::AddEventListener(GlobalEventType::GameFocus, focusHandler_);
}

void TimeModule::OnUpdate(float deltaTime, float unscaledDeltaTime) {
    clock().nowTime = LocalClock::Now();
    realtime_ = eng::Player::hasCurrent() ? eng::time().realtimeSinceStartup : 0;
    // One reading serves the whole wall-clock pass, so its handlers are judged against the same
    // moment, however long they take.
    wallClockPass(millisSinceStart(clock().nowTime) + clock().serverTimeOffset);
    loopTimerPass(deltaTime, unscaledDeltaTime);
    frameTimerPass();
}

void TimeModule::Shutdown() {
    // Either handler is empty if OnStart has not run.
    if (focusHandler_)
        MsgDispatcher::RemoveEventListener(GlobalEventType::GameFocus, focusHandler_);
    if (pauseHandler_)
        MsgDispatcher::RemoveEventListener(GlobalEventType::NewGamePause, pauseHandler_);
    ClearTimers();
    IsInit = false;
}

void TimeModule::OnGameFocus(const Args& args) {
    // An event without an argument counts as focused.
    clock().isFocus = args.Get<bool>(0).value_or(true);
}

void TimeModule::OnGamePause(const Args& args) {
    // Acts on the start of a pause; the event for its end, or one without an argument, is ignored.
    if (!args.Get<bool>(0).value_or(false)) return;
    for (auto& [id, timer] : loopTimers_) timer.GamePause();
}

// ---- clock ----

double TimeModule::GetNowTime() {
    clock().nowTime = LocalClock::Now();
    // Milliseconds since the start time, corrected to server time; deadlines are compared on this
    // scale.
    return millisSinceStart(clock().nowTime) + clock().serverTimeOffset;
}

std::int64_t TimeModule::GetNowTimeLong() {
    clock().nowTime = LocalClock::Now();
    // Whole seconds on the device clock. The server offset is not added, so don't mix this with
    // GetNowTime once a server time is set.
    return duration_cast<seconds>(clock().nowTime - clock().startTime).count();
}

std::int32_t TimeModule::GetNowTimeInt() {
    return std::int32_t(GetNowTimeLong());
}

std::int32_t TimeModule::GetToDayZeroTime() {
    // The midnight that ends today: at 15:00 on the 3rd this is 00:00 on the 4th.
    auto midnight = LocalTime(floor<days>(LocalClock::Now()) + days(1));
    return std::int32_t(duration_cast<seconds>(midnight - clock().startTime).count());
}

std::int32_t TimeModule::GetNextDayTwoTime() {
    // One day further: at 15:00 on the 3rd this is 00:00 on the 5th.
    auto midnight = LocalTime(floor<days>(LocalClock::Now()) + days(2));
    return std::int32_t(duration_cast<seconds>(midnight - clock().startTime).count());
}

void TimeModule::SetStartTime(int year, int month, int day) {
    // Stored deadlines and the server offset are distances from the old start and are not
    // converted, so call this before setting either.
    clock().startTime = LocalClock::FromCivil(year, month, day);
}

void TimeModule::SetServerTime(double serverSeconds) {
    // Chosen so that GetNowTime returns the server's value at this moment: 100 server seconds
    // against a local 97000 ms gives an offset of 3000.
    clock().serverTimeOffset = serverSeconds * 1000 - millisSinceStart(LocalClock::Now());
    if (!clock().isSetServerTime) {
        // Makes the per-second group run on the next pass instead of waiting out a second measured
        // on the uncorrected clock.
        lastSecondTime_ = 0;
        clock().isSetServerTime = true;
    }
}

bool TimeModule::IsFocus() {
    return clock().isFocus;
}

// ---- wall-clock timers ----

void TimeModule::TickCounter::Call(int id, int remain, float elapsed) {
    // elapsed is in the group's own unit (seconds, milliseconds or minutes), the same unit as
    // maxTime.
    curTime += elapsed;
    if (curTime < float(maxTime)) return;
    (*handle)(id, remain);
    // The surplus is dropped, so a gap of 5.3 seconds with a period of 1 gives one call, not five.
    curTime = 0;
}

int TimeModule::addDeadline(double deadline, CompleteHandler onComplete, EveryHandle tick,
                            Ticks& group) {
    if (!onComplete) return -1;
    // One id ties the completion handler, the deadline and the optional tick together, so
    // RemoveTime(id) clears all three.
    int id = nextId();
    // Held by shared pointer: the handler stays alive while it runs even if it removes its own
    // timer.
    completeHandlers_[id] = std::make_shared<const CompleteHandler>(std::move(onComplete));
    deadLines_[id] = deadline;
    if (tick) group[id] = TickCounter{std::make_shared<const EveryHandle>(std::move(tick)), 1, 0};
    return id;
}

int TimeModule::SetCountDown(int s, CompleteHandler onComplete, EveryHandle everySecond) {
    if (!onComplete) return -1;
    return addDeadline(GetNowTime() + s * 1000.0, std::move(onComplete), std::move(everySecond),
                       everySecondHandles_);
}

int TimeModule::SetCountDownByMillisecond(int ms, CompleteHandler onComplete,
                                          EveryHandle everyTick) {
    if (!onComplete) return -1;
    // The tick joins the millisecond group, so it gets the remaining time in milliseconds and is
    // due on each pass in which the clock moved on.
    return addDeadline(GetNowTime() + ms, std::move(onComplete), std::move(everyTick),
                       everyMillisecondHandles_);
}

int TimeModule::SetDeadLine(int s, CompleteHandler onComplete, EveryHandle everySecond) {
    // An absolute time on GetNowTime's scale, not a distance from now; a deadline already past
    // completes on the next wall-clock pass.
    return addDeadline(s * 1000.0, std::move(onComplete), std::move(everySecond),
                       everySecondHandles_);
}

int TimeModule::SetDeadLineMs(double ms, CompleteHandler onComplete, EveryHandle everySecond) {
    // The deadline is in milliseconds, yet the tick still runs by the second.
    return addDeadline(ms, std::move(onComplete), std::move(everySecond), everySecondHandles_);
}

int TimeModule::SetDeadLineStr(std::string_view text, CompleteHandler onComplete,
                               EveryHandle everySecond) {
    double s = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
    // from_chars stops at the first character that doesn't fit, so the end check rejects "12s".
    // Leading blanks and a plus sign fail as well.
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) {
        CLog::Error(fmt::format("SetDeadLineStr: \"{}\" is not a number of seconds", text));
        return -1;
    }
    return addDeadline(s * 1000.0, std::move(onComplete), std::move(everySecond),
                       everySecondHandles_);
}

int TimeModule::addPeriodic(EveryHandle handle, int period, Ticks& group) {
    if (!handle) return -1;
    int id = nextId();
    // No deadline is stored for these, so callGroup hands their handlers a remaining value of 0.
    group[id] = TickCounter{std::make_shared<const EveryHandle>(std::move(handle)), period, 0};
    return id;
}

int TimeModule::SetEverySecond(EveryHandle handle, int s) {
    return addPeriodic(std::move(handle), s, everySecondHandles_);
}

int TimeModule::SetEveryMilliSecond(EveryHandle handle, int ms) {
    return addPeriodic(std::move(handle), ms, everyMillisecondHandles_);
}

int TimeModule::SetEveryMinute(EveryHandle handle, int m) {
    // The minute mark stands still while the group is empty, so the first handler must renew it or
    // it would be called at once. Later handlers share the mark: one with period 1 added 40
    // seconds after it is first called about 20 seconds later.
    if (handle && everyMinuteHandles_.empty()) lastMinuteTime_ = GetNowTime();
    return addPeriodic(std::move(handle), m, everyMinuteHandles_);
}

void TimeModule::RemoveTime(int id) {
    // The id may belong to any wall-clock kind; erasing an absent one does nothing. Loop and frame
    // timers have their own remove methods.
    completeHandlers_.erase(id);
    deadLines_.erase(id);
    everySecondHandles_.erase(id);
    everyMillisecondHandles_.erase(id);
    everyMinuteHandles_.erase(id);
}

void TimeModule::callGroup(Ticks& group, double nowMs, double unitMs, float elapsed) {
    // Handlers may add or remove timers: walk a snapshot. The groups are walked one after
    // another, never inside each other, so one list serves them all.
    tickIds_.clear();
    for (auto& entry : group) tickIds_.push_back(entry.first);
    for (int id : tickIds_) {
        auto it = group.find(id);
        // An earlier handler in this walk may have removed the timer.
        if (it == group.end()) continue;
        auto deadline = deadLines_.find(id);
        int remain = deadline == deadLines_.end() ? 0 : remainIn(deadline->second - nowMs, unitMs);
        TickCounter counter = it->second;  // the handler may remove its own entry
        counter.Call(id, remain, elapsed);
        // Looked up again because the call may have erased the entry, which leaves the old
        // iterator unusable.
        if (auto again = group.find(id); again != group.end())
            again->second.curTime = counter.curTime;
    }
}

void TimeModule::wallClockPass(double nowMs) {
    if (!completeHandlers_.empty()) {
        // Handlers may add or remove timers, so the loop walks copies that also keep the handlers
        // alive. The deadline is looked up in the live map, so a timer removed by an earlier
        // handler is skipped.
        completeSnapshot_.assign(completeHandlers_.begin(), completeHandlers_.end());
        finished_.clear();
        for (auto& [id, handler] : completeSnapshot_) {
            auto deadline = deadLines_.find(id);
            if (!*handler || deadline == deadLines_.end() || nowMs < deadline->second) continue;
            (*handler)(id);
            finished_.push_back(id);
        }
        completeSnapshot_.clear();
        // Removed before the ticks below, so a finished countdown gets its completion call but no
        // further tick in this pass.
        for (int id : finished_) RemoveTime(id);
    }
    // The mark moves to the present, not by exactly 1000, so a late pass shifts the later ones.
    // The true gap is passed on as elapsed seconds.
    if (nowMs - lastSecondTime_ >= 1000) {
        if (!everySecondHandles_.empty())
            callGroup(everySecondHandles_, nowMs, 1000, float((nowMs - lastSecondTime_) / 1000));
        lastSecondTime_ = nowMs;
    }
    // If the clock is set back, this group rests until the old mark is passed again.
    if (nowMs > lastMillisecondTime_) {
        if (!everyMillisecondHandles_.empty())
            callGroup(everyMillisecondHandles_, nowMs, 1, float(nowMs - lastMillisecondTime_));
        lastMillisecondTime_ = nowMs;
    }
    if (nowMs - lastMinuteTime_ >= 60000 && !everyMinuteHandles_.empty()) {
        callGroup(everyMinuteHandles_, nowMs, 60000, float((nowMs - lastMinuteTime_) / 60000));
        lastMinuteTime_ = nowMs;
    }
}

std::size_t TimeModule::WallTimerCount() const {
    // Counts map entries, not ids: a countdown with a tick handler counts as two.
    return completeHandlers_.size() + everySecondHandles_.size() + everyMillisecondHandles_.size() +
           everyMinuteHandles_.size();
}

// ---- frame timers ----

void TimeModule::FrameTimer::Tick() {
    if (isComplete || !clock().isFocus) return;
    const auto& t = eng::time();
    if (useTimeScale) {
        passTime += t.deltaTime;
    } else {
        // A frame longer than one second is skipped whole, so a long stall doesn't use up the
        // timer.
        if (t.unscaledDeltaTime > 1.0f) return;
        passTime += t.unscaledDeltaTime;
    }
    if (onUpdate) onUpdate(passTime);
    if (passTime < duration) return;
    if (onFinish) onFinish();
    if (isLoop)
        passTime -= duration;
    else
        isComplete = true;
}

int TimeModule::AddFrameTimer(float duration, bool useTimeScale, std::function<void()> onFinish,
                              std::function<void(float)> onUpdate,
                              std::function<void()> everySecond) {
    int id = nextId();
    addFrameTimers_.push_back(
        {id, duration, 0, useTimeScale, false, false, std::move(onFinish), std::move(onUpdate)});
    // The companion shares the id, so one removal stops both, and so does the main timer's
    // completion.
    if (everySecond)
        addFrameSecondTimers_.push_back(
            {id, 1, 0, useTimeScale, true, false, std::move(everySecond), {}});
    return id;
}

int TimeModule::AddFrameEverySecondTimer(bool useTimeScale, std::function<void()> action) {
    int id = nextId();
    addFrameSecondTimers_.push_back({id, 1, 0, useTimeScale, true, false, std::move(action), {}});
    return id;
}

int TimeModule::AddFrameEveryMinuteTimer(bool useTimeScale, std::function<void()> action) {
    int id = nextId();
    addFrameMinuteTimers_.push_back({id, 60, 0, useTimeScale, true, false, std::move(action), {}});
    return id;
}

void TimeModule::RemoveFrameTimer(int id) {
    // Queued because the call may come from a timer callback while frameTimerPass walks the maps.
    removeFrameTimerRequests_.push_back(id);
    // A timer added and removed before the next update never starts.
    erasePending(addFrameTimers_, id);
    erasePending(addFrameSecondTimers_, id);
    erasePending(addFrameMinuteTimers_, id);
}

void TimeModule::frameTimerPass() {
    // The target list may already hold timers that completed in the last pass, so repeated ids are
    // dropped.
    for (int id : removeFrameTimerRequests_)
        if (std::find(removeFrameTimerIds_.begin(), removeFrameTimerIds_.end(), id) ==
            removeFrameTimerIds_.end())
            removeFrameTimerIds_.push_back(id);
    removeFrameTimerRequests_.clear();
    for (int id : removeFrameTimerIds_) {
        frameTimers_.erase(id);
        frameSecondTimers_.erase(id);
        frameMinuteTimers_.erase(id);
    }
    removeFrameTimerIds_.clear();
    // Timers added by a callback wait here for the next pass, which keeps the maps unchanged by
    // additions during the walk.
    auto merge = [](std::vector<FrameTimer>& pending, std::map<int, FrameTimer>& into) {
        for (auto& t : pending) into[t.id] = std::move(t);
        pending.clear();
    };
    merge(addFrameTimers_, frameTimers_);
    merge(addFrameSecondTimers_, frameSecondTimers_);
    merge(addFrameMinuteTimers_, frameMinuteTimers_);

    // Per-second timers go first: when both fall due in one pass, the second is reported before
    // onFinish.
    for (auto& [id, timer] : frameSecondTimers_) timer.Tick();
    for (auto& [id, timer] : frameTimers_) {
        timer.Tick();
        // Erased at the start of the next pass, together with a per-second companion of the same
        // id.
        if (timer.isComplete) removeFrameTimerIds_.push_back(id);
    }
    for (auto& [id, timer] : frameMinuteTimers_) timer.Tick();
}

std::size_t TimeModule::FrameTimerCount() const {
    // Timers still waiting to be merged are left out, and a companion counts separately.
    return frameTimers_.size() + frameSecondTimers_.size() + frameMinuteTimers_.size();
}

// ---- loop timers ----

void TimeModule::LoopTimer::AddTimes(float deltaTime, float unscaledDeltaTime) {
    if (IsPause || !clock().isFocus) return;
    float step = deltaTime;
    if (!UseTimeScale) {
        // The same one-second limit as for frame timers; scaled time has no such limit.
        if (unscaledDeltaTime > 1.0f) return;
        step = unscaledDeltaTime;
    }
    CurTime += step;
    TotalTime += step;
}

void TimeModule::LoopTimer::Check() {
    if (IsFloat) {
        if (CurTime < LoopSteepTimeFloat) return;
        // The surplus is dropped here, unlike in FrameTimer: a step of 1 reached at 1.3 starts
        // again from 0. Clearing it before the call means the callback sees a fresh step.
        CurTime = 0;
        if (FloatCallBack) FloatCallBack(LoopSteepTimeFloat);
    } else {
        if (CurTime < float(LoopSteepTime)) return;
        CurTime = 0;
        if (CallBack) CallBack(LoopSteepTime);
    }
}

void TimeModule::LoopTimer::GamePause() {
    if (!UseGamePause) return;
    if (IsFloat) {
        if (FloatCallBack) FloatCallBack(CurTime);
    } else if (CallBack) {
        // Reports the unfinished step early: a step of 10 paused at 4.6 passes 4. TotalTime is
        // left alone.
        CallBack(truncated(CurTime));
    }
    CurTime = 0;
}

int TimeModule::addLoop(LoopTimer timer) {
    // A new timer runs whatever isPlay says: it is never created paused.
    timer.id = nextId();
    int id = timer.id;
    // Joins the map on the next loopTimerPass; until then pause, play, reset and value calls don't
    // find it, and the logged count omits it.
    addLoopTimers_.push_back(std::move(timer));
    CLog::Log(fmt::format("当前循环计时器个数：{}", loopTimers_.size()));
    return id;
}

int TimeModule::AddLoopTimer(int step, bool useGamePause, std::function<void(int)> callBack,
                             bool /*isPlay*/, bool useTimeScale) {
    LoopTimer t;
    t.LoopSteepTime = step;
    t.UseGamePause = useGamePause;
    t.UseTimeScale = useTimeScale;
    t.CallBack = std::move(callBack);
    return addLoop(std::move(t));
}

int TimeModule::AddLoopTimer(float step, bool useGamePause, bool useTimeScale, bool /*isPlay*/,
                             std::function<void(float)> callBack) {
    LoopTimer t;
    t.LoopSteepTimeFloat = step;
    // Selects the float step and callback; the int pair stays unused for this timer.
    t.IsFloat = true;
    t.UseGamePause = useGamePause;
    t.UseTimeScale = useTimeScale;
    t.FloatCallBack = std::move(callBack);
    return addLoop(std::move(t));
}

int TimeModule::AddLoopTimer(int step, std::function<void(int)> callBack, bool isPlay,
                             bool useTimeScale) {
    return AddLoopTimer(step, false, std::move(callBack), isPlay, useTimeScale);
}

void TimeModule::RemoveLoopTimer(int id, std::function<void(int)> onRemove) {
    auto pending = std::find_if(addLoopTimers_.begin(), addLoopTimers_.end(),
                                [id](const LoopTimer& t) { return t.id == id; });
    if (pending != addLoopTimers_.end()) {
        // Added in this frame: it never starts (and no "not found" warning follows).
        addLoopTimers_.erase(pending);
        return;
    }
    // The entry stays in the map until the next pass, so removal is possible from inside a
    // callback.
    removeLoopTimerIds_.push_back(id);
    auto it = loopTimers_.find(id);
    // Passes the time since the last step, not the total.
    if (it != loopTimers_.end() && onRemove) onRemove(truncated(it->second.CurTime));
}

TimeModule::LoopTimer* TimeModule::registeredLoop(int id, std::string_view warning) {
    auto it = loopTimers_.find(id);
    if (it != loopTimers_.end()) return &it->second;
    // The text arrives as a parameter, so fmt must parse it at run time; each text needs a place
    // for the id.
    CLog::Warning(fmt::format(fmt::runtime(warning), id));
    return nullptr;
}

void TimeModule::PauseLoopTimer(int id, std::function<void(int)> onPause) {
    auto* t = registeredLoop(id, "PauseLoopTimer，未找到对应ID[{0}]的数据类");
    if (!t) return;
    t->IsPause = true;
    if (onPause) onPause(truncated(t->CurTime));
}

void TimeModule::PlayLoopTimer(int id) {
    if (auto* t = registeredLoop(id, "PlayLoopTimer错误，未找到对应ID[{0}]的数据类"))
        t->IsPause = false;
}

void TimeModule::ResetLoopTimer(int id, bool resetTotal) {
    auto* t = registeredLoop(id, "ResetLoopTimer，未找到对应ID[{0}]的数据类");
    if (!t) return;
    t->CurTime = 0;
    if (resetTotal) t->TotalTime = 0;
}

int TimeModule::GetLoopTimerValue(int id) {
    auto* t = registeredLoop(id, "GetLoopTimerValue，未找到对应ID[{0}]的数据类");
    // The total over all steps, cut to whole seconds. An unknown id also gives 0.
    return t ? truncated(t->TotalTime) : 0;
}

void TimeModule::loopTimerPass(float deltaTime, float unscaledDeltaTime) {
    for (int id : removeLoopTimerIds_) {
        auto it = loopTimers_.find(id);
        if (it == loopTimers_.end()) {
            // Reached for an unknown id or one queued twice.
            CLog::Warning(fmt::format("RemoveLoopTimer，未找到对应ID[{0}]的数据类", id));
            continue;
        }
        loopTimers_.erase(it);
    }
    removeLoopTimerIds_.clear();
    for (auto& t : addLoopTimers_) loopTimers_[t.id] = std::move(t);
    addLoopTimers_.clear();
    // Callbacks may add or remove loop timers; those land in the pending lists.
    for (auto& [id, t] : loopTimers_) t.AddTimes(deltaTime, unscaledDeltaTime);
    // A separate loop, so that all timers have this frame's time before the first callback runs
    // and may read another timer's value.
    for (auto& [id, t] : loopTimers_) t.Check();
}

}  // namespace gf
