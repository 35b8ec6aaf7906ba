// The scene's template pool with its placeholders, and late atlas requests answered from the
// loaded bundles or by a reload.
#include "engine/assets/atlas_requests.h"
#include "engine/assets/media.h"
#include "fixture.h"
#include "framework/resources/async_prefab_pool.h"
#include "framework/resources/atlas_loader.h"

namespace gf::test {
namespace {

// Drives the pool's placeholders and the atlas loader against small bundles that the fixture
// writes before it starts the modules. Loads are asynchronous, so the tests run frames until an
// instance or answer appears. Three tests follow placeholders from a path through a shared pool
// entry to a copy, and on to recycling or an error object. The last sends atlas requests through
// the player's hub and collects the answers.
std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TestBundle AtlasBundle(const std::string& tag) {
    // The buffer must match the size: 4 x 4 pixels at 4 bytes each is 64.
    eng::media::Image img{4, 4, std::vector<std::uint8_t>(64, 200)};
    nlohmann::json atlas{{"tag", tag},
                         {"pages", {tag + ".page0"}},
                         {"sprites", {{{"name", "dot"}, {"page", 0}, {"rect", {0, 0, 2, 2}}}}}};
    // Only the bundle name is lower-cased; the tag and the page name keep their case, and the page
    // asset must carry the name listed in the atlas's pages.
    return {ToLowerName("uiatlas/" + tag + ".spriteatlas.bundle"),
            {},
            {},
            {{tag, "atlas", Bytes(atlas.dump())},
             {tag + ".page0", "texture", eng::media::encodePng(img)}}};
}

class Pool : public ResourcesTest {
protected:
    void SetUp() override {
        // The text bundle loads but holds no template, which gives a failure different from a path
        // with no bundle at all, such as fx/none.
        WriteContent({{"fx/star.bundle", {{"Star", {{"name", "Star"}, {"layer", 0}}}}, {}},
                      {"fx/text.bundle", {}, {}, {{"Note", "text", Bytes("not a template")}}},
                      AtlasBundle("Common"),
                      AtlasBundle("Other")});
        StartModules();
    }
    eng::Object& Holder(const std::string& name) {
        // The local handle ends with this call, so the returned reference relies on the engine
        // keeping the object alive.
        auto o = eng::Object::create(name);
        return *o;
    }
};

TEST_F(Pool, PlaceholdersOfOnePathShareOneLoadAndReuseReturnedCopiesLastInFirstOut) {
    auto& a = Holder("A").add<AsyncGameObject>();
    auto& b = Holder("B").add<AsyncGameObject>();
    int loadedA = 0;
    a.Setup("FX/Star", [&](eng::Object&) { ++loadedA; });
    b.Setup("fx/star");
    auto& pool = AsyncPrefabAssetPool::Instance();
    // Asked for while the load is still running: the entry is shared from the first request, not
    // from the moment the bundle arrives.
    EXPECT_EQ(pool.GetOrLoadEntry("fx/star"), pool.GetOrLoadEntry("fx/star"));
    ASSERT_TRUE(RunUntil([&] { return a.Instance() && b.Instance(); })) << Joined();
    EXPECT_NE(a.Instance(), b.Instance());
    EXPECT_EQ(a.Instance()->parent(), &a.object());
    EXPECT_EQ(loadedA, 1);
    EXPECT_EQ(Res().LoadedCount(), 1u);  // one bundle load for both

    // Compared lower-cased: nothing happens, and a new callback is kept, not called.
    int again = 0;
    a.Setup("FX/STAR", [&](eng::Object&) { ++again; });
    EXPECT_EQ(again, 0);

    eng::Object* fromB = b.Instance();
    b.Recycle();
    EXPECT_FALSE(fromB->activeInHierarchy());  // parked under the inactive pool holder
    auto& c = Holder("C").add<AsyncGameObject>();
    // No frames run before the check: with the entry loaded and a copy parked, Setup fills the
    // placeholder within the call.
    c.Setup("fx/star");
    EXPECT_EQ(c.Instance(), fromB);  // taken at once, the copy handed back last
}

TEST_F(Pool,
       EffectNodeGivesBackACopyThatArrivesWhileDisabledAndRecycleReachesInactivePlaceholders) {
    auto& holder = Holder("Effect");
    auto& node = holder.add<AsyncEffectNode>();
    node.LoadPath = "fx/star";
    node.OriLocalPos = {1, 2, 3};
    // Switching off and on makes the node enable with its path now set. It ends up disabled, so
    // the copy arrives when the node can't keep it.
    node.setEnabled(false);
    node.setEnabled(true);  // enabling twice during the load still waits once
    node.setEnabled(false);
    // Waits on the pool entry, because the disabled node gets no instance to wait for.
    ASSERT_TRUE(RunUntil([&] {
        return AsyncPrefabAssetPool::Instance().GetOrLoadEntry("fx/star")->IsLoadFinished();
    }));
    // Extra frames give a pending wait time to hand over its copy before the check that none is
    // kept.
    player->runFrames(2);
    EXPECT_FALSE(node.Instance());
    node.setEnabled(true);
    ASSERT_TRUE(node.Instance());
    EXPECT_EQ(node.Instance()->transform().localPosition(), (eng::Vec3{1, 2, 3}));
    // The copy hangs under an object called node, not directly under the holder, which is named
    // Effect.
    EXPECT_EQ(node.Instance()->parent()->name(), "node");
    EXPECT_EQ(node.Instance()->parent()->childCount(), 1u) << "one wait, one copy";
    // A second wait left over from the repeated enabling would add another child in these frames.
    player->runFrames(2);
    EXPECT_EQ(node.Instance()->parent()->childCount(), 1u);

    auto& root = Holder("Board");
    auto& slotHolder = Holder("Slot");
    slotHolder.setParent(&root);
    auto& slot = slotHolder.add<AsyncGameObject>();
    slot.Setup("fx/star");
    ASSERT_TRUE(slot.Instance());
    // With the root inactive, a search limited to active objects would miss the slot.
    root.setActive(false);
    AsyncAssetUtil::RecycleChildren(root);
    EXPECT_FALSE(slot.Instance());
    // The path must go too: Setup does nothing for an unchanged path, so a kept one would block
    // the next request for it.
    EXPECT_TRUE(slot.Path().empty());
}

TEST_F(Pool, AFailedOrNonTemplateLoadGivesEmptyErrorObjects) {
    auto& missing = Holder("M").add<AsyncGameObject>();
    auto& text = Holder("T").add<AsyncGameObject>();
    missing.Setup("fx/none");
    text.Setup("fx/text");
    // Failures also produce an instance, so this wait ends for both placeholders.
    ASSERT_TRUE(RunUntil([&] { return missing.Instance() && text.Instance(); })) << Joined();
    EXPECT_TRUE(Logged("加载错误:fx/none"));
    EXPECT_TRUE(Logged("加载错误:fx/text"));
    // rfind with start 0 gives 0 only when the name begins with the word.
    EXPECT_EQ(missing.Instance()->name().rfind("error", 0), 0u);
    auto& empty = Holder("E").add<AsyncGameObject>();
    empty.Setup("");
    EXPECT_FALSE(
        Logged("资源路径为空错误"));  // same (empty) path as a fresh placeholder: nothing to do
}

TEST_F(Pool, AtlasRequestsAreAnsweredFromLoadedBundlesOrByAReload) {
    auto& loader = Holder("AtlasLoader").add<AtlasLoader>();
    auto& hub = eng::AtlasRequests::of(*player);
    std::vector<std::string> answers;
    // Recording a null atlas as "none" keeps an empty answer distinct from no answer at all.
    auto answer = [&](std::shared_ptr<eng::SpriteAtlas> a) {
        answers.push_back(a ? a->tag : "none");
    };

    // Not loaded: reloaded through the resources module, answered when it arrives.
    hub.request("Common", answer);
    EXPECT_TRUE(Logged("图集资源包未加载：uiatlas/common.spriteatlas.bundle"));
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); })) << Joined();
    EXPECT_EQ(answers, (std::vector<std::string>{"Common"}));
    // Loaded now: answered at once.
    hub.request("Common", answer);
    EXPECT_EQ(answers.size(), 2u);

    // Emptied so that a single line logged by the disabled request would show up below.
    lines.clear();
    // The switch is static, so it is put back right after the request; left on, it would silence
    // the requests that follow.
    AtlasLoader::IsDisabled = true;
    hub.request("Common", answer);
    AtlasLoader::IsDisabled = false;
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_TRUE(lines.empty());

    // Without automatic loading, an atlas whose bundle isn't loaded is answered with null within
    // the call instead of waiting.
    loader.isAutoLoaderAtlas = false;
    hub.request("Other", answer);
    EXPECT_EQ(answers.back(), "none");

    // Two reloads in flight: each answer hears its own atlas; the one that does not load stays
    // unanswered, with the warning.
    loader.isAutoLoaderAtlas = true;
    // Earlier answers would end the wait below at once, before the reload had arrived.
    answers.clear();
    std::vector<std::string> second;
    hub.request("Other", answer);
    hub.request("Missing", [&](auto a) { second.push_back(a ? a->tag : "none"); });
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); })) << Joined();
    // These frames leave room for a stray second answer, such as Other's atlas reaching the
    // request for Missing.
    player->runFrames(5);
    EXPECT_EQ(answers, (std::vector<std::string>{"Other"}));
    EXPECT_EQ(second, std::vector<std::string>{});
    EXPECT_TRUE(Logged("图集加载失败"));
}

}  // namespace
}  // namespace gf::test
