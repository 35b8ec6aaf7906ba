#include "framework/kernel/core/scene_utils.h"
#include "kernel_fixture.h"

namespace gf::test {

class Marker : public eng::Component {
    ENG_COMPONENT(Marker)
public:
    int value = 0;
};

class SceneUtilsTest : public KernelTest {};

TEST_F(SceneUtilsTest, CreateHelperNamesTheObjectAfterTheClass) {
    Marker& m = Helper::CreateHelper<Marker>();
    EXPECT_EQ(m.object().name(), "Marker");
}

TEST_F(SceneUtilsTest, GetOrAddAddsOnce) {
    auto o = eng::Object::create("A");
    Marker& a = EngineExtension::GetOrAddComponent<Marker>(*o);
    Marker& b = EngineExtension::GetOrAddComponent<Marker>(*o);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(o->getAll<Marker>().size(), 1u);
}

TEST_F(SceneUtilsTest, FindInParentsPrefersTheObjectItself) {
    auto root = eng::Object::create("Root");
    auto mid = eng::Object::create("Mid", root.get());
    auto leaf = eng::Object::create("Leaf", mid.get());
    EXPECT_EQ(Utils::FindInParents<Marker>(leaf.get()), nullptr);
    EXPECT_EQ(Utils::FindInParents<Marker>(nullptr), nullptr);
    Marker& top = root->add<Marker>();
    EXPECT_EQ(Utils::FindInParents<Marker>(leaf.get()), &top);
    Marker& own = leaf->add<Marker>();
    EXPECT_EQ(Utils::FindInParents<Marker>(leaf.get()), &own);
}

TEST_F(SceneUtilsTest, InstantiateCopiesAtAPlace) {
    player->components().add<Marker>();
    auto o = eng::Object::create("Card");
    o->add<Marker>().value = 5;
    Marker* copy = GlobalEngineAPI::Instantiate(*o->get<Marker>(), eng::Vec3{1, 2, 3}, eng::Quat{});
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, o->get<Marker>());
    EXPECT_EQ(copy->object().transform().position().x, 1);
    EXPECT_EQ(copy->value, 0);  // no authored fields declared: a fresh component
}

}  // namespace gf::test
