/*
 * Checks how the parallel, sequence and single nodes order their sounds, and how the facades
 * create and drop those nodes. Most tests start rows by id, run scripted frames and compare the
 * recorded start and end events as a short story, with GUIDs swapped for readable names. Short
 * clips of half a second and two seconds keep the runs small, while loop and fade rows stand for
 * sounds that must be stopped or faded out.
 */
#include "tests/framework/media/audio/audio_fixture.h"

namespace gf::test {
namespace {

using Names = std::vector<std::string>;

// Adds two ways of reading the recorded events: as an ordered story, and by the position of a
// start.
class AudioNodeTest : public AudioTest {
protected:
    // "start <id>" / "end <id>" in the order the events came, with the GUIDs given names.
    Names Story(const std::map<int, std::string>& names) const {
        Names out;
        for (auto& e : events) {
            // A GUID without a name is printed as its number, so an unexpected sound shows up in
            // the failed comparison.
            auto it = names.find(e.guid);
            out.push_back((e.name == "AudioPlayStart" ? "start " : "end ") +
                          (it == names.end() ? std::to_string(e.guid) : it->second));
        }
        return out;
    }
    // The GUID of the n-th start event.
    int StartedGuid(std::size_t n) const {
        std::size_t seen = 0;
        for (auto& e : events)
            if (e.name == "AudioPlayStart" && seen++ == n) return e.guid;
        return -1;
    }
};

TEST_F(AudioNodeTest, ParallelPlaysInRequestOrderAndStopsByVoiceType) {
    auto guids = UI().Play(AudioCompositeType::Parallel, {101, 110});
    ASSERT_TRUE(guids);
    ASSERT_EQ(guids->size(), 2u);
    // GUIDs grow in the order of the request.
    EXPECT_LT((*guids)[0], (*guids)[1]);
    EXPECT_EQ(Count("AudioPlayStart"), 0) << "starts come once the clips have loaded";
    // Two frames cover the one-frame load and the start that follows it.
    Frame();
    Frame();
    EXPECT_EQ(Story({{(*guids)[0], "a"}, {(*guids)[1], "b"}}), (Names{"start a", "start b"}));

    // 2 is the sound voice, so row 101 ends and the music row 110 stays. The 0 used further down
    // ends the music as well.
    UI().StopParallelNode(2);
    EXPECT_EQ(Count("AudioPlayEnd", (*guids)[0]), 1);
    EXPECT_EQ(Count("AudioPlayEnd", (*guids)[1]), 0) << "music plays on";
    EXPECT_EQ(Parallel().ActionCount(), 1u);
    UI().StopParallelNode(0);
    EXPECT_EQ(Count("AudioPlayEnd", (*guids)[1]), 1);
    EXPECT_EQ(Parallel().ActionCount(), 0u);
    UI().StopParallelAudioByGUID(12345);  // unknown: nothing
    EXPECT_TRUE(UI().Play(AudioCompositeType::Parallel, {}) == std::nullopt);
}

TEST_F(AudioNodeTest, ParallelStopByGuidDuringTheLoadSilencesIt) {
    hold = true;
    int guid = PlayOne(110);
    Frame();
    UI().StopParallelAudioByGUID(guid);
    Deliver();
    // A full second after the delivery, so a start that came late would still be recorded.
    RunTo(seconds() + 1);
    EXPECT_EQ(Count("AudioPlayStart", guid), 0);
    EXPECT_EQ(Parallel().Root()->childCount(), 0u);
}

TEST_F(AudioNodeTest, SequencePlaysOneAfterAnotherAndLoopsOnce) {
    UI().Play(AudioCompositeType::Sequence, {109, 111, 110});
    // The rows last 0.5, 0.5 and 2 s, about 3 s in all, which leaves room for the loads in
    // between.
    RunTo(seconds() + 5);
    const int a = StartedGuid(0), b = StartedGuid(1), c = StartedGuid(2);
    // Each end stands before the next start, so no two sounds overlap.
    EXPECT_EQ(Story({{a, "a"}, {b, "b"}, {c, "c"}}),
              (Names{"start a", "end a", "start b", "end b", "start c", "end c"}));
    EXPECT_NEAR(TimeOf("AudioPlayEnd", c) - TimeOf("AudioPlayStart", c), 2, 0.11)
        << "the loop row plays once";
}

TEST_F(AudioNodeTest, SequenceStopEndsOnlyTheHead) {
    // The head is a loop that would never make way by itself, so 109 is still waiting when the
    // stop comes.
    UI().Play(AudioCompositeType::Sequence, {106, 109});
    Frame();
    Frame();
    const int live = AudioActionBase::LiveCount();
    UI().StopAll();
    RunTo(seconds() + 1);
    EXPECT_EQ(Story({{StartedGuid(0), "head"}}), (Names{"start head", "end head"}));
    // Two fewer: the head that was stopped and the waiting action, which never sent an event.
    EXPECT_EQ(AudioActionBase::LiveCount(), live - 2) << "the queued action is disposed";
}

TEST_F(AudioNodeTest, SingleReplacementWaitsForTheCurrentEnd) {
    // A loop ends at once; a fading sound first fades out for a second. A third request during
    // that fade only replaces the waiting sound.
    UI().Play(AudioCompositeType::Single, {106});
    RunTo(seconds() + 0.2);
    UI().Play(AudioCompositeType::Single, {109});
    RunTo(seconds() + 0.2);
    const int loop = StartedGuid(0), once = StartedGuid(1);
    EXPECT_EQ(Story({{loop, "loop"}, {once, "once"}}),
              (Names{"start loop", "end loop", "start once"}));
    // Lets the half-second sound finish before the events are cleared, so that its end does not
    // fall into the next story.
    RunTo(seconds() + 1);

    events.clear();
    UI().Play(AudioCompositeType::Single, {103});
    RunTo(seconds() + 2);
    const double asked = seconds();
    UI().Play(AudioCompositeType::Single, {109});
    RunTo(seconds() + 0.3);
    // Asked 0.3 s into the one-second fade, while 109 is still waiting. 111 takes its place.
    UI().Play(AudioCompositeType::Single, {111});
    RunTo(seconds() + 2);
    const int fade = StartedGuid(0), last = StartedGuid(1);
    EXPECT_EQ(Story({{fade, "fade"}, {last, "last"}}),
              (Names{"start fade", "end fade", "start last", "end last"}));
    // The fade ends one second after the first replacement was asked for, so the later request did
    // not restart it.
    EXPECT_NEAR(TimeOf("AudioPlayEnd", fade) - asked, 1, 0.11);
    ASSERT_NE(last, -1);
    EXPECT_EQ(loads.back(), "audio/misc/half") << "the replaced request never loaded";
}

TEST_F(AudioNodeTest, UnknownKindGivesSlotZeroAndIsSkipped) {
    auto guids = UI().Play(AudioCompositeType::Parallel, {107, 109});
    ASSERT_TRUE(guids);
    // The result keeps one slot for each requested id, so the GUIDs after an unknown kind stay in
    // their places.
    EXPECT_EQ((*guids)[0], 0);
    EXPECT_GT((*guids)[1], 0);
    EXPECT_EQ(problems.size(), 1u);
    UI().Play(AudioCompositeType::Sequence, {107, 111});
    RunTo(seconds() + 1);
    // One end from row 109 on the parallel node and one from 111 in the sequence.
    EXPECT_EQ(Count("AudioPlayEnd"), 2) << "the sequence goes on with the next id";
}

TEST_F(AudioNodeTest, FacadeNodesAreMadeOnFirstUseAndRemadeAfterStopAll) {
    EXPECT_FALSE(UI().ParallelNode());
    UI().StopParallelAudioByGUID(1);  // nothing to stop yet
    PlayOne(109);
    auto* node = UI().ParallelNode();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Root()->name(), "parallel_" + std::to_string(node->GetNodeId()));
    EXPECT_EQ(node->Root()->parent(), AudioManager::Instance().AudioRoot());
    PlayOne(109);
    EXPECT_EQ(UI().ParallelNode(), node);
    // A composite type the facade does not know gives no result instead of an empty list.
    EXPECT_EQ(UI().Play(static_cast<AudioCompositeType>(7), {109}), std::nullopt);
    const int before = node->GetNodeId();
    UI().StopAll();
    PlayOne(109);
    ASSERT_TRUE(UI().ParallelNode());
    EXPECT_EQ(AudioManager::Instance().Nodes().size(), 2u);
    (void)before;

    auto target = eng::Object::create("Speaker");
    SceneAudioManager::Instance().Play(AudioCompositeType::Sequence, target.get(), {109});
    EXPECT_EQ(target->childCount(), 0u) << "only parallel has a scene handler";
    SceneAudioManager::Instance().Play(AudioCompositeType::Parallel, target.get(), {109});
    // The sound object appears under the target only once the clip has loaded, hence the frames
    // before counting.
    Frame();
    Frame();
    EXPECT_EQ(target->childCount(), 1u) << "scene sounds sit under their target";
    // Stops the scene sound while its target, a local of this test, still exists.
    SceneAudioManager::Instance().StopAll();
}

}  // namespace
}  // namespace gf::test
