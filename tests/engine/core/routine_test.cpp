/*
 * Runs coroutines on a component and checks when they resume, counted in frames. A routine runs up
 * to its first wait as soon as it is started; after that the player's frames drive it. The tests
 * cover scaled and real time, frame waits, values and exceptions passed through awaited tasks, and
 * the events that end a routine early. Results go into the test's own locals by reference, so
 * those must outlive the routine.
 */
#include "fixture.h"

namespace {

class Host : public eng::Component {
    ENG_COMPONENT(Host)
};

class RoutineTest : public PlayerTest {
protected:
    // Must be declared before host, which is initialised from it.
    eng::Ref<eng::Object> obj = eng::Object::create("Host");
    Host& host = obj->add<Host>();
};

eng::Routine Waits(std::vector<std::string>& log, bool real) {
    log.push_back("begin");
    if (real)
        co_await eng::wait::realSeconds(0.5);
    else
        co_await eng::wait::seconds(0.5);
    log.push_back("end");
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroRealWaitsGoOn) {
    std::vector<std::string> scaled, real;
    player.time().timeScale = 0;
    host.startRoutine(Waits(scaled, false));
    host.startRoutine(Waits(real, true));
    player.runFrames(60);  // one virtual second
    EXPECT_EQ(scaled, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(real, (std::vector<std::string>{"begin", "end"}));
    player.time().timeScale = 1;
    // Sixty frames are one virtual second, so half a second takes 30; the extra frame leaves room
    // for rounding in the summed frame times.
    player.runFrames(31);
    EXPECT_EQ(scaled, (std::vector<std::string>{"begin", "end"}));
}

eng::Routine CountFrames(std::vector<std::int64_t>& frames) {
    co_await eng::wait::nextFrame();
    frames.push_back(eng::time().frameCount);
    co_await eng::wait::frames(2);
    frames.push_back(eng::time().frameCount);
    co_await eng::wait::endOfFrame();
    frames.push_back(eng::time().frameCount);
}

TEST_F(RoutineTest, FrameWaitsAreFrameExact) {
    std::vector<std::int64_t> frames;
    player.frame();  // frame 1
    host.startRoutine(CountFrames(frames));
    player.runFrames(4);
    // Started after frame 1, the routine resumes in frame 2, two frames later in frame 4, and then
    // at the end of that same frame.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{2, 4, 4}));  // end of frame: the same frame
}

eng::Task<int> Answer(bool fail) {
    co_await eng::wait::nextFrame();
    if (fail) throw std::runtime_error("no answer");
    co_return 42;
}

eng::Routine Awaits(std::vector<std::string>& log, bool fail) {
    try {
        // An exception thrown in the task comes out of this co_await, so it is caught like one
        // from an ordinary call.
        int v = co_await Answer(fail);
        log.push_back("value " + std::to_string(v));
    } catch (const std::exception& e) {
        log.push_back(std::string("error ") + e.what());
    }
}

TEST_F(RoutineTest, TasksCarryValuesAndFailuresToAwaiters) {
    std::vector<std::string> log;
    host.startRoutine(Awaits(log, false));
    host.startRoutine(Awaits(log, true));
    player.runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"value 42", "error no answer"}));
}

eng::Routine AwaitsSource(eng::TaskSource<std::string> source, std::string& out) {
    out = co_await source.task();
}

TEST_F(RoutineTest, TaskSourceResumesAwaiterInTheFrameLoopNotInline) {
    eng::TaskSource<std::string> source;
    std::string out;
    // The source is passed by value, yet setting the local one completes the routine's wait:
    // copies share one state.
    host.startRoutine(AwaitsSource(source, out));
    source.set("done");
    EXPECT_EQ(out, "");
    player.frame();
    EXPECT_EQ(out, "done");
}

eng::Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await eng::wait::nextFrame();
    }
}

TEST_F(RoutineTest, RoutinesEndWithTheirHostButNotWhenOnlyDisabled) {
    int ticks = 0;
    host.startRoutine(Forever(ticks));
    player.runFrames(2);
    // One tick at the start, before any frame, plus one for each of the two frames.
    EXPECT_EQ(ticks, 3);
    host.setEnabled(false);
    player.runFrames(2);
    EXPECT_EQ(ticks, 5);  // a disabled component's routines go on
    obj->setActive(false);
    player.runFrames(2);
    // Activating the object again does not revive the routine, so the count stays at 5.
    obj->setActive(true);
    player.runFrames(2);
    EXPECT_EQ(ticks, 5);  // deactivation ended it
    host.startRoutine(Forever(ticks));
    eng::destroy(obj.get());
    player.runFrames(2);
    // The start adds the sixth tick at once. The destroy request comes before the frames, and
    // neither of them adds another.
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(player.scheduler().count(), 0u);
}

eng::Routine StopsItself(Host& h, int& ticks) {
    ++ticks;
    // Called from inside the routine being stopped. The body carries on to its next wait and is
    // not resumed from there, so the second increment is not reached.
    h.stopAllRoutines();
    co_await eng::wait::nextFrame();
    ++ticks;
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    int ticks = 0;
    host.startRoutine(StopsItself(host, ticks));
    player.runFrames(3);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
