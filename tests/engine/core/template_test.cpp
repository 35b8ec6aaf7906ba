/*
 * Builds object trees from JSON templates and checks the result against the data. The fixture
 * registers a component type, wraps JSON as a template asset and lets instantiate() do the work;
 * the tests then follow fields and references through the new tree. Live objects are also copied
 * and written back to JSON. The last test loads scenes, whose root objects replace or join what is
 * already in the world.
 */
#include <nlohmann/json.hpp>

#include "fixture.h"

namespace {

using nlohmann::json;

class Mover : public eng::Component {
    ENG_COMPONENT(Mover)
public:
    float speed = 1;
    eng::Color tint;
    std::vector<std::string> tags;
    eng::Ref<eng::Object> target;
    eng::Ref<Mover> partner;
    // Not named in fields(), so it is no part of the template data. It counts the awake calls of
    // this one instance.
    int awakes = 0;
    // Ties each JSON name to its member. A name missing from this list is refused as an unknown
    // field, as "sped" is below.
    void fields(eng::Fields& f) override {
        f.field("speed", speed);
        f.field("tint", tint);
        f.field("tags", tags);
        f.field("target", target);
        f.field("partner", partner);
    }

protected:
    void awake() override { ++awakes; }
};

class TemplateTest : public PlayerTest {
protected:
    // Has to run before any template is built, since a "type" that is not registered is an error.
    TemplateTest() { player.components().add<Mover>(); }
    eng::TemplateAsset asset(json data) {
        eng::TemplateAsset t;
        t.data = std::move(data);
        // Appears at the front of the error messages, which the bad-data test relies on.
        t.source = "UI/Test.prefab";
        return t;
    }
};

// Reference paths start at the template's root and not at the object holding them: Body's "."
// means Panel itself. A component reference names the object, so "Body" leads to the Mover on
// Body.
const json kPanel = json::parse(R"({
  "name": "Panel",
  "transform": {"position": [1, 2, 0]},
  "components": [{"type": "Mover", "fields": {"speed": 3.5, "tint": "#FF000080", "tags": ["a", "b"],
                                               "target": "Body/Icon", "partner": "Body"}}],
  "children": [
    {"name": "Body", "components": [{"type": "Mover", "fields": {"target": "."}}],
     "children": [{"name": "Icon", "active": false}]}
  ]
})");

TEST_F(TemplateTest, InstantiateReadsFieldsAndResolvesReferences) {
    auto t = asset(kPanel);
    auto o = eng::instantiate(t);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->name(), "Panel(Clone)");
    auto* m = o->get<Mover>();
    EXPECT_FLOAT_EQ(m->speed, 3.5f);
    // The last two hex digits are the alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(m->tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(m->tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m->target.get(), o->find("Body/Icon"));
    EXPECT_EQ(m->partner.get(), o->find("Body")->get<Mover>());
    EXPECT_EQ(o->find("Body")->get<Mover>()->target.get(), o.get());
    EXPECT_FALSE(o->find("Body/Icon")->activeSelf());
    EXPECT_EQ(m->awakes, 1);
}

TEST_F(TemplateTest, CopyOfLiveObjectRepointsInternalReferencesOnly) {
    auto t = asset(kPanel);
    auto original = eng::instantiate(t);
    auto outside = eng::Object::create("Outside");
    original->find("Body")->get<Mover>()->target = outside;
    // Differs from the 3.5 in the template, so the copy must take its value from the live object.
    original->get<Mover>()->speed = 9;
    auto copy = eng::instantiate(*original);
    ASSERT_TRUE(copy);
    auto* m = copy->get<Mover>();
    EXPECT_FLOAT_EQ(m->speed, 9);
    EXPECT_EQ(m->target.get(), copy->find("Body/Icon"));  // re-pointed into the copy
    EXPECT_EQ(m->partner.get(), copy->find("Body")->get<Mover>());
    EXPECT_EQ(copy->find("Body")->get<Mover>()->target.get(), outside.get());  // outside stays
    EXPECT_NEAR(copy->transform().position().x, 1, 1e-6);
}

TEST_F(TemplateTest, InactiveCopyRunsNoHooksUntilActivated) {
    auto data = kPanel;
    // Changes a private copy of the shared constant and switches off the root alone. Body has no
    // "active" entry of its own.
    data["active"] = false;
    auto t = asset(data);
    auto o = eng::instantiate(t);
    EXPECT_EQ(o->get<Mover>()->awakes, 0);
    o->setActive(true);
    EXPECT_EQ(o->get<Mover>()->awakes, 1);
}

TEST_F(TemplateTest, BadDataNamesFileObjectAndFieldAndBuildsNothing) {
    struct Case {
        const char* data;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "Nope"}]})",
         "UI/Test.prefab: A.components[0]: unknown component 'Nope'"},
        {R"({"name": "A", "components": [{"type": "Mover", "fields": {"speed": "fast"}}]})",
         "UI/Test.prefab: A/Mover.speed: expected a number"},
        {R"({"name": "A", "components": [{"type": "Mover", "fields": {"sped": 1}}]})",
         "UI/Test.prefab: A/Mover.sped: unknown field"},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Mover", "fields": {"target": "C"}}]}]})",
         "UI/Test.prefab: A/B/Mover.target: reference to missing object 'C'"},
        {R"({"name": "A", "components": [{"type": "Mover", "fields": {"tint": "red"}}]})",
         "UI/Test.prefab: A/Mover.tint: expected a colour"},
    };
    // Each message is looked up as a substring, so text around it may vary. The object count is
    // taken before and after because a failed build must not leave half a tree in the world.
    for (const auto& c : cases) {
        auto before = eng::world().objectCount();
        std::string error;
        auto t = asset(json::parse(c.data));
        EXPECT_FALSE(eng::instantiate(t, nullptr, &error)) << c.data;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(eng::world().objectCount(), before);
    }
}

TEST_F(TemplateTest, ToJsonRoundTrips) {
    auto t = asset(kPanel);
    auto o = eng::instantiate(t);
    auto again = asset(eng::toJson(*o));
    auto copy = eng::instantiate(again);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->get<Mover>()->target.get(), copy->find("Body/Icon"));
    // The comparison covers the children and not the root, whose name instantiate() changes, as
    // "Panel(Clone)" in the first test shows.
    EXPECT_EQ(eng::toJson(*copy)["children"], eng::toJson(*o)["children"]);
}

TEST_F(TemplateTest, ValidateReportsEveryError) {
    auto errors = eng::validateTemplate(
        json::parse(
            R"({"name": "A", "components": [{"type": "X"}, {"type": "Mover", "fields": {"speed": true}}]})"),
        "a.prefab", player.components());
    // One error for the unknown type "X" and one for the boolean speed: the first must not stop
    // the check.
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(TemplateTest, ScenesLoadSingleAndAdditiveKeepingPersistentObjects) {
    auto& scenes = eng::scenes();
    std::map<std::string, json> files = {
        {"Main",
         json::parse(
             R"({"name": "Main", "settings": {"gravity": -9.8}, "roots": [{"name": "Board"}]})")},
        {"Extra", json::parse(R"({"name": "Extra", "roots": [{"name": "Popup"}]})")},
    };
    scenes.addProvider(sceneFiles(files));
    std::vector<std::string> loaded;
    scenes.onLoaded([&](eng::Scene& s, eng::SceneLoadMode) { loaded.push_back(s.name()); });
    auto keep = eng::Object::create("Keep");
    // Marks the object to survive a load that replaces the scene; "Old" has no such mark and is
    // the contrast.
    keep->keepAcrossLoads();
    auto old = eng::Object::create("Old");

    ASSERT_TRUE(scenes.load("Main"));
    // A reference to a destroyed object tests as false, so no pointer has to be followed to find
    // out.
    EXPECT_FALSE(old);
    EXPECT_TRUE(keep);
    EXPECT_EQ(scenes.active().name(), "Main");
    EXPECT_DOUBLE_EQ(scenes.settings(scenes.active())["gravity"].get<double>(), -9.8);

    auto op = scenes.loadAsync("Extra", eng::SceneLoadMode::Additive);
    // Holds the finished load back. Over the next three frames it stays not done, with progress at
    // 0.9, until the flag is set again; then a single frame completes it.
    op->activateWhenReady = false;
    player.runFrames(3);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->activateWhenReady = true;
    player.frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(eng::world().find("Board"), nullptr);
    EXPECT_NE(eng::world().find("Popup"), nullptr);
    // An additive load leaves both the earlier scene's objects and the choice of active scene as
    // they were.
    EXPECT_EQ(scenes.active().name(), "Main");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Main", "Extra"}));

    EXPECT_FALSE(scenes.load("Missing"));
    EXPECT_NE(eng::world().find("Board"), nullptr);  // a failed load leaves the scene alone
}

}  // namespace
