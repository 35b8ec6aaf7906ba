/*
 * Loads bundle assets through requests and checks when and how each one completes. With the asset
 * service installed, a request finishes in the player's frame loop, so those tests must run frames
 * until it is done; without the service it is done before loadAsync returns. Results, errors and
 * callbacks all come through the request object.
 */
#include "tests/common/frames_until.h"
#include "fixture.h"

namespace {

class AsyncTest : public AssetsTest {};

// An empty component, needed only as the owner that a routine is started on.
class Host : public eng::Component {
    ENG_COMPONENT(Host)
};

TEST_F(AsyncTest, CompletesOnTheMainThreadInTheFrameLoop) {
    eng::Assets::install(player);
    std::string error;
    auto b = eng::Bundle::openBytes(sampleBundle(), error);
    ASSERT_TRUE(b) << error;
    auto req = b->loadAsync("Common", eng::SpriteAtlas::kKind);
    bool calledOnMain = false;
    req->onCompleted(
        [&](eng::AssetRequest& r) { calledOnMain = player.isMainThread() && r.isDone(); });
    EXPECT_FALSE(req->isDone());  // never inline
    ::test::FramesUntil([&] { player.frame(); }, [&] { return req->isDone(); });
    ASSERT_TRUE(req->isDone());
    EXPECT_TRUE(calledOnMain);
    EXPECT_FLOAT_EQ(req->progress(), 1.f);
    ASSERT_TRUE(req->get<eng::SpriteAtlas>()) << req->error();
    // Asking for another type than the loaded one gives null, not a wrong cast.
    EXPECT_FALSE(req->get<eng::Texture>());
    EXPECT_TRUE(req->get<eng::SpriteAtlas>()->getSprite("btn_ok"));
}

TEST_F(AsyncTest, FailuresAndLoadAllArriveThroughTheRequest) {
    eng::Assets::install(player);
    std::string error;
    auto b = eng::Bundle::openBytes(sampleBundle(), error);
    auto missing = b->loadAsync("Nope", "texture");
    auto all = b->loadAllAsync();
    ::test::FramesUntil([&] { player.frame(); },
                      [&] { return missing->isDone() && all->isDone(); });
    ASSERT_TRUE(missing->isDone());
    // A missing asset doesn't fail at the call: the request completes like any other and carries
    // the error with the asset's name.
    EXPECT_TRUE(missing->failed());
    EXPECT_NE(missing->error().find("Nope"), std::string::npos);
    ASSERT_TRUE(all->isDone());
    EXPECT_FALSE(all->failed()) << all->error();
    EXPECT_EQ(all->assets().size(), 10u);
    // For a load of everything, asset() is the first asset in index order.
    EXPECT_EQ(all->asset()->name, "Readme");
}

TEST_F(AsyncTest, WithoutTheServiceALoadIsDoneAtOnce) {
    std::string error;
    auto b = eng::Bundle::openBytes(sampleBundle(), error);
    auto req = b->loadAsync("Readme", "text");
    EXPECT_TRUE(req->isDone());
    int calls = 0;
    // The request is already done here, so the callback runs during registration; no later frame
    // would call it.
    req->onCompleted([&](eng::AssetRequest&) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(req->get<eng::TextAsset>());
}

TEST_F(AsyncTest, RoutinesWaitOnRequests) {
    eng::Assets::install(player);
    std::string error;
    auto b = eng::Bundle::openBytes(sampleBundle(), error);
    auto obj = eng::Object::create("host");
    auto& host = obj->add<Host>();
    std::shared_ptr<eng::Texture> got;
    // The bundle is passed by value so that the coroutine frame holds it while the routine is
    // suspended. The output is a reference, so the caller's variable must outlive the routine.
    auto wait = [](std::shared_ptr<eng::Bundle> bundle,
                   std::shared_ptr<eng::Texture>& out) -> eng::Routine {
        auto req = bundle->loadAsync("Common.page0", "texture");
        co_await eng::wait::op(req);
        out = req->get<eng::Texture>();
    };
    host.startRoutine(wait(b, got));
    ::test::FramesUntil([&] { player.frame(); }, [&] { return got != nullptr; });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width, 8);
}

}  // namespace
