/*
 * Plays clips on a small object tree and checks what they write: transforms, the active flag and
 * the fields of a component, plus the messages sent by clip events. Paths lead from the object
 * holding the clip player down to a child, and a track without a path acts on that object itself.
 * The other tests cover queueing, playing on activation, tracks without a target and a target
 * destroyed during play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace {

// A component with an authored colour and an alpha, animated through its fields.
class Tint : public eng::Component {
    ENG_COMPONENT(Tint)
public:
    eng::Color color = eng::Color::white();
    float alpha = 1;
    std::vector<std::string> heard;
    Tint() {
        onMessage("OnOpened", [this](const std::string& a) { heard.push_back("opened:" + a); });
        onMessage("OnHalf", [this](const std::string&) { heard.push_back("half"); });
    }
    // The names given here are what tracks address, as in "Tint.color.g" and "Tint.alpha".
    void fields(eng::Fields& f) override {
        f.field("color", color);
        f.field("alpha", alpha);
    }
};

class ClipPlayerTest : public AnimTest {
protected:
    ClipPlayerTest() {
        root = eng::Object::create("Trash");
        lid = eng::Object::create("Lid", root.get());
        glow = eng::Object::create("Glow", lid.get());
        // Starts inactive so that the stepped "active" track has a visible effect at 0.5 s.
        glow->setActive(false);
        tint = &root->add<Tint>();
        anim = &root->add<eng::ClipPlayer>();
        anim->addClip(clip(R"({"name": "open",
            "curves": [
              {"path": "Lid", "property": "localPosition.y", "keys": [[0, 0], [1, 10]]},
              {"path": "Lid/Glow", "property": "active", "keys": [[0, 0], [0.5, 1]]},
              {"property": "Tint.color.g", "keys": [[0, 1], [1, 0]]},
              {"property": "Tint.alpha", "keys": [[0, 0], [1, 1]]}],
            "events": [{"time": 0.5, "message": "OnHalf"},
                       {"time": 1, "message": "OnOpened", "arg": "x"}]})"));
        anim->addClip(clip(R"({"name": "close",
            "curves": [{"path": "Lid", "property": "localPosition.y", "keys": [[0, 10], [0.5, 0]]}]})"));
    }
    eng::Ref<eng::Object> root, lid, glow;
    Tint* tint = nullptr;
    eng::ClipPlayer* anim = nullptr;
};

TEST_F(ClipPlayerTest, SamplesTransformActiveAndComponentFields) {
    ASSERT_TRUE(anim->play("open"));
    EXPECT_TRUE(anim->isPlaying("open"));
    // At 0.3 s y is 3, green has fallen from 1 to 0.7 and alpha has risen to 0.3; the glow's step
    // is still to come.
    frames(3);
    EXPECT_NEAR(lid->transform().localPosition().y, 3, 1e-4f);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_NEAR(tint->color.g, 0.7f, 1e-4f);
    EXPECT_NEAR(tint->alpha, 0.3f, 1e-4f);
    frames(3);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_EQ(tint->heard, (std::vector<std::string>{"half"}));
    frames(4);
    // The last frame lands on the end value exactly, and the event placed at the clip's very end
    // is still delivered.
    EXPECT_EQ(lid->transform().localPosition().y, 10);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(tint->heard, (std::vector<std::string>{"half", "opened:x"}));
}

TEST_F(ClipPlayerTest, QueuedClipFollowsAndStopForgetsTheQueue) {
    anim->play("open");
    anim->playQueued("close");
    frames(10);
    // The frame that ends "open" also starts "close", so the player is not idle in between. Three
    // frames later y is 10 - 20 * 0.3 = 4.
    EXPECT_TRUE(anim->isPlaying("close"));
    frames(3);
    EXPECT_NEAR(lid->transform().localPosition().y, 4, 1e-3f);
    frames(3);
    EXPECT_FALSE(anim->isPlaying());

    anim->play("open");
    anim->playQueued("close");
    anim->stop();
    // Runs past the 1 s at which "open" would have ended and handed over to "close".
    frames(12);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->play("missing"));
}

TEST_F(ClipPlayerTest, PlaysAutomaticallyAndLoops) {
    auto obj = eng::Object::create("Ray");
    // Kept inactive while the clip is added, so that the activation below finds a clip to play; it
    // starts there, before a frame runs.
    obj->setActive(false);
    auto& a = obj->add<eng::ClipPlayer>();
    a.addClip(clip(R"({"name": "spin", "wrap": "loop",
        "curves": [{"property": "localAngles.z", "keys": [[0, 0], [1, 90]]}]})"));
    obj->setActive(true);
    EXPECT_TRUE(a.isPlaying("spin"));
    frames(13);
    // 1.3 s wraps to 0.3 s of the loop: 90 * 0.3 = 27 degrees.
    EXPECT_NEAR(obj->transform().localAngles().z, 27, 1e-2f);
    EXPECT_TRUE(a.isPlaying());
}

TEST_F(ClipPlayerTest, UnresolvedTracksAreSkipped) {
    auto obj = eng::Object::create("Lonely");
    auto& a = obj->add<eng::ClipPlayer>();
    // The first three tracks resolve to nothing: no such child, no Image component, and no axis
    // after localScale. The fourth must still run: y = 1 + 2 * 0.5 = 2.
    a.addClip(clip(R"({"name": "c", "curves": [
        {"path": "Nope", "property": "localScale.x", "keys": [[0, 1], [1, 2]]},
        {"property": "Image.color.a", "keys": [[0, 1], [1, 2]]},
        {"property": "localScale", "keys": [[0, 1], [1, 2]]},
        {"property": "localScale.y", "keys": [[0, 1], [1, 3]]}]})"));
    a.play("c");
    frames(5);
    EXPECT_NEAR(obj->transform().localScale().y, 2, 1e-4f);
    EXPECT_EQ(obj->transform().localScale().x, 1);
}

TEST_F(ClipPlayerTest, ATargetDestroyedMidClipIsLeftAlone) {
    anim->play("open");
    frames(2);
    eng::destroy(lid.get());
    frames(3);  // would write through a dead handle if it were not weak
    // Losing one target does not end the clip, which is at 0.5 s of 1 s.
    EXPECT_TRUE(anim->isPlaying());
}

}  // namespace
