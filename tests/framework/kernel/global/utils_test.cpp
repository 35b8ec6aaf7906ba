/*
 * Checks the general helpers: parenting and visibility of scene objects, touches on the interface,
 * number conversions, formatted logging and the lookup of registered types. Scene tests run on a
 * headless player from the fixture and move it frame by frame, since input, layout and components
 * take effect only then. The remaining tests work without a player. Log listeners, hooks and the
 * version flag are shared by the process, so the tests that set them put them back.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/global/assembly_utility.h"
#include "framework/kernel/global/global_data.h"
#include "framework/kernel/global/random_helper.h"
#include "framework/kernel/global/release_ver_switch.h"
#include "framework/kernel/global/utils.h"

namespace {

namespace Utils = gf::Utils;
namespace Ext = gf::ExtensionMethods;

class SceneUtilsTest : public ::testing::Test {
protected:
    SceneUtilsTest() { eng::log::setConsole(false); }
    // No window and no log file are needed; errors show up through the expectations.
    eng::Player player{{.headless = true,
                        .persistentDir = std::filesystem::path(::testing::TempDir()) / "utils",
                        .logToFile = false}};
};

TEST_F(SceneUtilsTest, ParentingResetsLocalPoseAndLayer) {
    auto root = eng::Object::create("Root");
    // Differs from the default layer 0, so a child on layer 5 must have taken it from its parent.
    root->setLayer(5);
    root->transform().setLocalPosition({10, 20, 0});

    auto panel = Utils::NewSceneObject(root.get(), "Panel");
    EXPECT_EQ(panel->parent(), root.get());
    EXPECT_EQ(panel->layer(), 5);
    EXPECT_EQ(panel->transform().position().x, 10) << "local zero under a moved parent";
    auto loose = Utils::NewSceneObject(nullptr, "");
    EXPECT_EQ(loose->parent(), nullptr) << "no parent: unparented";
    EXPECT_EQ(loose->name(), "New Game Object");

    auto item = eng::Object::create("Item");
    item->transform().setLocalPosition({1, 2, 3});
    item->transform().setLocalScale({2, 2, 2});
    // Without a parent the request to reset is ignored too, so position and scale stay as set
    // above.
    Utils::SetParent(nullptr, item.get(), true);
    EXPECT_EQ(item->parent(), nullptr);
    EXPECT_EQ(item->transform().localPosition().x, 1) << "absent parent changes nothing";
    // With false only the parent changes: local position, scale and even the layer 0 are kept.
    Utils::SetParent(root.get(), item.get(), false);
    EXPECT_EQ(item->parent(), root.get());
    EXPECT_EQ(item->transform().localPosition().z, 3) << "local values kept";
    EXPECT_EQ(item->layer(), 0);
    // With true the object starts fresh under its parent: position 0, scale 1 and the parent's
    // layer.
    Utils::SetParent(panel.get(), item.get(), true);
    EXPECT_EQ(item->transform().localScale().x, 1);
    EXPECT_EQ(item->transform().localPosition().y, 0);
    EXPECT_EQ(item->layer(), 5);

    // Makes a copy of the item instead of moving it. The copy gets the engine's "(Clone)" suffix,
    // by which it is found further down.
    auto copy = Utils::AddChildByGUI(panel.get(), *item);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent(), panel.get());

    // A slash leads down one level, so "Panel/Item" finds a grandchild of the root.
    EXPECT_EQ(Utils::Child(root.get(), "Panel/Item"), item.get());
    EXPECT_EQ(Utils::Child(root.get(), "Panel/None"), nullptr);
    // Peers are looked up through the common parent, which is why the root below has none.
    EXPECT_EQ(Utils::Peer(item.get(), "Item(Clone)"), copy.get());
    EXPECT_EQ(Utils::Peer(root.get(), "Panel"), nullptr) << "a top-level object has no peers";

    gf::EngineExtension::SetLayerRecursively(root.get(), 7);
    // The copy sits two levels under the root, so the layer must have been passed on all the way
    // down.
    EXPECT_EQ(copy->layer(), 7);
    Utils::ClearChild(panel.get());
    EXPECT_FALSE(item) << "handles read empty at once";
    EXPECT_FALSE(copy);
    // A null argument is accepted here and by Destroy, so callers need no check of their own.
    Utils::ClearChild(nullptr);
    gf::GlobalEngineAPI::Destroy(nullptr);
}

TEST_F(SceneUtilsTest, VisibilityByScale) {
    auto o = eng::Object::create("Hidden");
    o->setActive(false);
    // Hiding works through the scale, not through the active flag. The object is even activated,
    // so its components go on running while it cannot be seen.
    Ext::SetVisible(o.get(), false);
    EXPECT_TRUE(o->activeSelf()) << "activated";
    EXPECT_FALSE(Ext::IsVisible(o.get()));
    Ext::SetVisible(o.get(), true);
    EXPECT_TRUE(Ext::IsVisible(o.get()));
    // Tiny scales count as hidden, so rounding errors do not make an object visible.
    o->transform().setLocalScale({1e-6f, 0, 0});
    EXPECT_FALSE(Ext::IsVisible(o.get()));

    auto parent = eng::Object::create("P");
    parent->transform().setLocalPosition({5, 5, 0});
    // With false the local values are kept, so the object moves along with its parent to (5, 5).
    o->setParent(parent.get(), false);
    o->transform().setLocalScale({3, 3, 3});
    Ext::ResetTransformation(o.get());
    // The reset is done in world space: under a parent at 5 the object ends at world 0, which is
    // local -5.
    EXPECT_NEAR(o->transform().position().x, 0, 1e-5);
    EXPECT_EQ(o->transform().localScale().y, 1);
}

TEST_F(SceneUtilsTest, ClickOnUIFollowsTheFirstTouchOverTheEventSystemsGraphics) {
    auto& in = eng::startInput(player);
    eng::startUi(player);
    auto root = eng::Object::create("UIRoot");
    root->add<eng::Canvas>();
    // Without a raycaster on the canvas the event system finds no graphics under a touch.
    root->add<eng::GraphicRaycaster>();
    auto events = eng::Object::create("EventSystem");
    events->add<eng::EventSystem>();
    auto panel = eng::Object::create("Panel", root.get());
    auto& rect = panel->add<eng::RectTransform>();
    // Anchors and pivot at zero with a size of 100 put the panel over the square from (0, 0) to
    // (100, 100). The touch at (30, 40) lies inside it and the one at (300, 400) outside.
    rect.setAnchorMin({0, 0});
    rect.setAnchorMax({0, 0});
    rect.setPivot({0, 0});
    rect.setSizeDelta({100, 100});
    // An object needs a graphic to be hit; a bare rectangle would let the touch through.
    panel->add<eng::Image>();
    player.frame();

    EXPECT_FALSE(Utils::IsClickOnUI()) << "no touch";
    in.script().press({30, 40});
    // A scripted press is seen only once a frame has run.
    player.frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_TRUE(Utils::IsClickOnUI()) << "over the panel";
    in.script().release({30, 40});
    // The release gets a frame of its own, so the next press counts as a new first touch.
    player.frame();
    in.script().press({300, 400});
    player.frame();
    EXPECT_FALSE(Utils::IsClickOnUI()) << "beside the panel";
}

TEST_F(SceneUtilsTest, ReleaseVersionSwitchHidesTesterObjects) {
    // Makes the framework's components known to this player before one of them is added.
    gf::RegisterGlobalComponents(player.components());
    auto tester = eng::Object::create("GM");
    tester->add<gf::ReleaseVerSwitch>();
    gf::GlobalData::SetHooks({.isDebugVer = [] { return true; }});
    // The switch acts while a frame runs, so the object's state is checked only afterwards.
    player.frame();
    EXPECT_TRUE(tester->activeSelf());
    // The hook still answers that this is a debug build, so the flag has to win on its own.
    gf::AppSetting::IsVersionPackage = true;
    auto release = eng::Object::create("GM2");
    release->add<gf::ReleaseVerSwitch>();
    player.frame();
    EXPECT_FALSE(release->activeSelf());
    gf::AppSetting::IsVersionPackage = false;
    gf::GlobalData::SetHooks({});
}

TEST(UtilsValues, ConversionsAndDraws) {
    // Rounds to two decimals with ties to the even digit: 0.125 is an exact tie and becomes 0.12,
    // not 0.13.
    EXPECT_EQ(Utils::Float(0.125), 0.12f);
    EXPECT_EQ(Utils::Float(0.135), 0.14f);
    EXPECT_EQ(Utils::Float("2.345"), 2.35f);
    // The same rule for whole numbers: 2.5 goes down to 2, 3.5 up to 4 and -2.5 to -2.
    EXPECT_EQ(Utils::Int(2.5), 2);
    EXPECT_EQ(Utils::Int(3.5), 4);
    EXPECT_EQ(Utils::Int(-2.5), -2);
    // Spaces around a number in a text are ignored, but a fraction is refused and not cut off.
    EXPECT_EQ(Utils::Int(" 42 "), 42);
    EXPECT_EQ(Utils::Int("1.5"), std::nullopt);
    // 3e9 is above 2147483647, the largest int, and gives no value; Long has room for it.
    EXPECT_EQ(Utils::Int(3e9), std::nullopt);
    EXPECT_EQ(Utils::Long(3e9), 3000000000);
    EXPECT_EQ(Utils::Long("-9000000000"), -9000000000);
    // The part after the last underscore is taken, or the whole text if there is none.
    EXPECT_EQ(Utils::Uid("item_12_7"), "7");
    EXPECT_EQ(Utils::Uid("abc"), "abc");

    gf::RandomHelper::Seed(11);
    const std::vector<int> excluded{0, 1};
    std::set<int> ints;
    for (int i = 0; i < 200; ++i) {
        // From 0, 1 and 2 the list removes two, so 2 is the only answer left.
        EXPECT_EQ(Utils::RandomId(0, 3, &excluded), 2);
        ints.insert(Utils::Random(0, 3));
        // The float form is checked with both ends allowed, while the int form leaves out the
        // upper end.
        float f = Utils::Random(-1.f, 1.f);
        EXPECT_TRUE(f >= -1 && f <= 1) << f;
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2})) << "upper end excluded";
    // When every value is excluded the call gives up with no value instead of drawing forever.
    EXPECT_EQ(Utils::RandomId(0, 2, &excluded), std::nullopt) << "nothing free";
    // An empty range gives its lower end.
    EXPECT_EQ(Utils::Random(4, 4), 4);
}

TEST(UtilsValues, LogForMatWritesUnderGFDefault) {
    std::vector<std::string> lines;
    eng::log::setConsole(false);
    auto id = eng::log::listen([&](const eng::LogEntry& e) { lines.push_back(e.message); });
    // Placeholders are filled by number, not by position: {1} is "3" and {0} is "5", which reads
    // "3 of 5".
    Utils::LogForMat("{1} of {0}", {"5", "3"});
    // There is no third argument for {2}. The call must not throw; it logs a line that names
    // LogForMat instead.
    Utils::LogForMat("{2}", {"a"});
    // The listener writes into a local list, so it has to go before the test ends.
    eng::log::unlisten(id);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].ends_with("[GFDefault:] </color>3 of 5")) << lines[0];
    EXPECT_NE(lines[1].find("LogForMat"), std::string::npos) << lines[1];
}

TEST(AssemblyUtilityTest, GameModuleLookup) {
    using gf::Utility::AssemblyUtility;
    struct ModelTag {
        std::string gameName;
    };
    std::vector<std::string> errors;
    eng::log::setConsole(false);
    auto id = eng::log::listen([&](const eng::LogEntry& e) {
        if (e.level == eng::LogLevel::Error) errors.push_back(e.message);
    });
    // Nothing is registered yet, so the lookup gives null and logs exactly one error.
    EXPECT_EQ(AssemblyUtility::LoadGameAssembly(), nullptr);
    EXPECT_EQ(errors.size(), 1u);
    // LoadGameAssembly looks for the name "game". A type is entered with its name, a function that
    // creates it and a list of tags, which are later found by their C++ type.
    AssemblyUtility::Register(
        {"game", {{"LevelManager", [] { return std::make_shared<int>(1); }, {ModelTag{"proj"}}}}});
    const auto* game = AssemblyUtility::LoadGameAssembly();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->types.size(), 1u);
    EXPECT_EQ(game->types[0].attribute<ModelTag>()->gameName, "proj");
    EXPECT_EQ(game->types[0].attribute<int>(), nullptr);
    // create() returns an untyped pointer, so the caller must cast it to the type the function
    // really made.
    EXPECT_EQ(*std::static_pointer_cast<int>(game->types[0].create()), 1);
    // The registry is shared, so the entry is taken out again; this also shows that a removed
    // module is no longer found.
    AssemblyUtility::Unregister("game");
    EXPECT_EQ(AssemblyUtility::LoadAssembly("game"), nullptr);
    eng::log::unlisten(id);
}

TEST(RandomHelperTest, EnumsAndArrays) {
    // C++ cannot list the values of an enum, so the caller passes them in and the draw is made
    // from that list.
    enum class Suit { Cup, Tea, Milk };
    gf::RandomHelper::Seed(3);
    std::set<Suit> seen;
    for (int i = 0; i < 100; ++i)
        seen.insert(gf::RandomHelper::RandomEnum({Suit::Cup, Suit::Tea, Suit::Milk}));
    EXPECT_EQ(seen.size(), 3u);
    const std::string names[] = {"a", "b"};
    // A span lets a plain array be used without copying it into a vector. The result is a pointer
    // so that an empty list can be answered with null.
    const std::string* pick = gf::RandomHelper::Random(std::span<const std::string>(names));
    ASSERT_NE(pick, nullptr);
    EXPECT_TRUE(*pick == "a" || *pick == "b");
    EXPECT_EQ(gf::RandomHelper::Random(std::vector<std::string>{}), nullptr);
}

}  // namespace
