/*
 * Drives a small door state graph through an animator and checks which state it is in, and where
 * the door stands, after a counted number of 0.1 s frames. The graph is parsed from JSON, its
 * states name clips added to the same animator, and the tests steer it by setting parameters and
 * running frames. The last test needs no player: it feeds broken graphs to the parser.
 */
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

std::shared_ptr<eng::AnimatorController> controller(const char* json,
                                                    std::string* error = nullptr) {
    // The parser's message is copied out on request. Malformed JSON text throws in the inner
    // parse, so what reaches the controller parser is well-formed.
    std::string e;
    auto c = eng::AnimatorController::parse(nlohmann::json::parse(json), "door.json", e);
    if (error) *error = e;
    return c;
}

// Open's exitTime is a fraction of its clip: 1 means the end, at 0.5 s. Shut has no clip.
const char* kDoor = R"({"default": "Idle",
    "parameters": [{"name": "open", "type": "trigger"}, {"name": "speed", "type": "float"},
                   {"name": "locked", "type": "bool"}],
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Open", "clip": "open"},
               {"name": "Shut"}],
    "transitions": [
      {"from": "Idle", "to": "Open", "conditions": [{"param": "open"},
                                                     {"param": "locked", "op": "false"}]},
      {"from": "Open", "to": "Idle", "exitTime": 1},
      {"from": "any", "to": "Shut", "conditions": [{"param": "speed", "op": ">", "value": 5}]}]})";

class AnimatorTest : public AnimTest {
protected:
    AnimatorTest() {
        door = eng::Object::create("Door");
        animator = &door->add<eng::Animator>();
        animator->addClip(clip(R"({"name": "idle", "wrap": "loop",
            "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 0]]}]})"));
        animator->addClip(clip(R"({"name": "open",
            "curves": [{"property": "localPosition.x", "keys": [[0, 0], [0.5, 5]]}]})"));
        animator->setController(controller(kDoor));
    }
    eng::Ref<eng::Object> door;
    eng::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerChangesStateAndIsConsumed) {
    EXPECT_TRUE(animator->isInState("Idle"));
    frames(3);
    EXPECT_TRUE(animator->isInState("Idle"));
    animator->setTrigger("open");
    frames(1);
    EXPECT_TRUE(animator->isInState("Open"));
    EXPECT_FALSE(animator->getBool("open"));  // consumed by the transition
    // The transition frame leaves Open at time 0, so three frames give 0.3 s; the curve rises 5 in
    // 0.5 s, hence x = 3.
    frames(3);
    EXPECT_NEAR(door->transform().localPosition().x, 3, 1e-4f);
    frames(2);  // the clip is done: the exit-time transition goes back
    EXPECT_TRUE(animator->isInState("Idle"));
}

TEST_F(AnimatorTest, ConditionsMustAllHoldAndTriggersWait) {
    animator->setBool("locked", true);
    animator->setTrigger("open");
    frames(3);
    EXPECT_TRUE(animator->isInState("Idle"));
    EXPECT_TRUE(animator->getBool("open"));  // still waiting
    animator->setBool("locked", false);
    // The trigger set while locked is still pending, so unlocking is enough to open.
    frames(1);
    EXPECT_TRUE(animator->isInState("Open"));
}

TEST_F(AnimatorTest, AnyStateTransitionAndDirectPlay) {
    animator->setFloat("speed", 6);
    frames(1);
    EXPECT_TRUE(animator->isInState("Shut"));
    frames(2);
    EXPECT_TRUE(animator->isInState("Shut"));  // "any" does not re-enter the current state
    // The start is a fraction of the clip too: half of 0.5 s is 0.25 s, hence x = 2.5. The pose is
    // applied inside play, with no frame run.
    EXPECT_TRUE(animator->play("Open", 0.5f));
    EXPECT_NEAR(door->transform().localPosition().x, 2.5f, 1e-4f);
    EXPECT_FALSE(animator->play("Nowhere"));
    animator->setFloat("nope", 1);  // logged, ignored
    EXPECT_EQ(animator->getFloat("nope"), 0);
}

TEST(AnimatorController, RejectsBrokenGraphs) {
    const char* bad[] = {
        R"({"states": []})",
        R"({"default": "X", "states": [{"name": "A"}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"param": "p"}]}]})",
        R"({"parameters": [{"name": "p", "type": "colour"}], "states": [{"name": "A"}]})",
    };
    for (const char* json : bad) {
        std::string error;
        EXPECT_FALSE(controller(json, &error)) << json;
        // Searching backwards from position 0 can match just there, so this tests for the prefix.
        EXPECT_EQ(error.rfind("door.json: ", 0), 0u) << error;
    }
}

}  // namespace
