/*
 * Builds an effect from a JSON template, lets it run for two frames, then copies the live object
 * and checks that both carry the authored fields. The fixture first registers the component types
 * and installs a resolver that supplies the one clip the template refers to; instantiation depends
 * on both. The last test gives the validator a field of the wrong type and reads its message.
 */
#include <gtest/gtest.h>

#include "engine/assets/types.h"
#include "engine/core/template.h"
#include "fixture.h"

namespace {

// An effect template as content authors write it: a clip player with its clip and a
// one-shot burst of particles, both starting when the copy becomes active.
const char* kEffect = R"({
  "name": "StarBurst",
  "components": [
    {"type": "ClipPlayer", "fields": {"clips": ["Anim/Fx#pop"], "clip": "pop"}},
    {"type": "ParticleEmitter", "fields": {
        "duration": 1, "loop": false, "rate": 0, "bursts": [{"time": 0, "count": 12}],
        "lifetime": [0.5, 0.5], "speed": [1, 2], "startColor": "#FFCC00FF",
        "sortingLayerName": "Effect", "sortingOrder": 3}}]
})";

class AnimTemplateTest : public AnimTest {
protected:
    AnimTemplateTest() {
        eng::registerAnimComponents(player_->components());
        player_->setAssetResolver(
            [](const std::string& path, std::string_view kind) -> std::shared_ptr<eng::Asset> {
                // Path and kind must both match; any other request gets null, as for an asset that
                // doesn't exist.
                if (path != "Anim/Fx#pop" || kind != eng::AnimationClipAsset::kKind) return nullptr;
                auto a = std::make_shared<eng::AnimationClipAsset>();
                a->name = "pop";
                a->data = nlohmann::json::parse(R"({"curves": [
                {"property": "localScale.x", "keys": [[0, 0], [0.5, 1]]}]})");
                return a;
            });
    }
};

TEST_F(AnimTemplateTest, AuthoredEffectPlaysOnActivationAndCopiesKeepTheirFields) {
    eng::TemplateAsset t;
    t.data = nlohmann::json::parse(kEffect);
    t.source = "Effect/StarBurst.prefab";
    std::string error;
    auto fx = eng::instantiate(t, nullptr, &error);
    ASSERT_TRUE(fx) << error;
    auto* clips = fx->get<eng::ClipPlayer>();
    auto* sparks = fx->get<eng::ParticleEmitter>();
    ASSERT_TRUE(clips && sparks);
    EXPECT_TRUE(clips->isPlaying("pop"));
    EXPECT_EQ(sparks->sortingLayerName, "Effect");
    EXPECT_EQ(sparks->sortingOrder, 3);
    // Two frames are 0.2 s, and the curve goes from 0 to 1 in 0.5 s, so the x scale below is 0.2 /
    // 0.5 = 0.4.
    frames(2);
    EXPECT_EQ(sparks->particleCount(), 12u);
    // The green byte CC is 204, and 204 / 255 = 0.8.
    EXPECT_NEAR(sparks->colorOf(sparks->particles()[0]).g, 0.8f, 1e-3f);
    EXPECT_NEAR(fx->transform().localScale().x, 0.4f, 1e-4f);

    // This overload copies the running object, not the template, so the fields must survive
    // without the JSON.
    auto copy = eng::instantiate(*fx);
    auto* copied = copy->get<eng::ParticleEmitter>();
    ASSERT_TRUE(copied);
    ASSERT_EQ(copied->bursts.size(), 1u);
    EXPECT_EQ(copied->bursts[0].count, 12);
    EXPECT_EQ(copied->lifetime, (eng::Vec2{0.5f, 0.5f}));
    // The clip list is a list of asset references: the copy has the clip too.
    auto* copiedClips = copy->get<eng::ClipPlayer>();
    ASSERT_TRUE(copiedClips);
    EXPECT_TRUE(copiedClips->clip("pop"));
}

TEST_F(AnimTemplateTest, TheValidatorKnowsTheTypesAndTheirFields) {
    auto errors = eng::validateTemplate(nlohmann::json::parse(R"({"name": "X", "components": [
        {"type": "ParticleEmitter", "fields": {"rate": "many"}}]})"),
                                        "x.prefab", player_->components());
    // Exactly one error: the type and field names are known, and only the text given for a rate is
    // refused.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("rate"), std::string::npos) << errors[0];
}

}  // namespace
