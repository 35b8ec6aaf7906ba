// Sprites of an atlas whose bundle the asset layer has not open, while the game hears atlas
// requests: the request is raised once per atlas, the sprites draw nothing until the answer and
// then show; without a hearer, or when nobody can give the atlas, the bundle folder serves.
#include "engine/assets/atlas_requests.h"
#include "engine/render/render.h"
#include "engine/render/world_renderers.h"
#include "fixture.h"

namespace {

// Builds a new bundle on each call, under the same name that the fixture's locator answers to.
// Tests that compare sprite pointers must therefore take both sides from one loaded atlas, not
// from two calls.
std::shared_ptr<eng::Bundle> commonAtlasBundle() {
    eng::BundleWriter w("uiatlas/common.spriteatlas.bundle");
    w.add("Common", "atlas",
          nlohmann::json{{"tag", "Common"},
                         {"pages", {"Common.page0"}},
                         {"sprites",
                          {{{"name", "btn_ok"}, {"page", 0}, {"rect", {2, 1, 4, 3}}},
                           {{"name", "dot"}, {"page", 0}, {"rect", {0, 0, 1, 1}}}}}}
              .dump());
    w.add("Common.page0", "texture", eng::media::encodePng(gradient(8, 8)));
    std::string error;
    auto bytes = must(w.finish(error), error);
    auto bundle = eng::Bundle::openBytes(std::move(bytes), error);
    EXPECT_TRUE(bundle) << error;
    return bundle;
}

// Records everything the tests judge by: folderReads has the bundle names asked of the locator,
// tags and answers the atlas requests, problems the log messages of warning level or above.
// Holding the answers back lets a test choose when, and with what, a request is answered.
class LateAtlas : public ::testing::Test {
protected:
    LateAtlas() {
        eng::log::setConsole(false);
        eng::registerRenderComponents(player.components());
        listener_ = eng::log::listen([this](const eng::LogEntry& e) {
            if (e.level >= eng::LogLevel::Warning) problems.push_back(e.message);
        });
        // Takes the place of the bundle folder and knows one bundle. Any other name gives null and
        // an error, which is how a reference to "UIAtlas/Gone" comes to fail.
        assets.setLocator([this](const std::string& name, std::string& error) {
            folderReads.push_back(name);
            if (name == "uiatlas/common.spriteatlas.bundle") return commonAtlasBundle();
            error = "no such bundle: " + name;
            return std::shared_ptr<eng::Bundle>();
        });
    }
    // The log callback captures this and writes to problems, so it has to be removed before the
    // members are destroyed; a destructor body runs ahead of that.
    ~LateAtlas() override { eng::log::unlisten(listener_); }

    // The cast is unchecked and relies on the kind passed to resolve being the sprite kind. A null
    // result stays null.
    std::shared_ptr<eng::Sprite> Resolve(const std::string& path) {
        return std::static_pointer_cast<eng::Sprite>(assets.resolve(path, eng::Sprite::kKind));
    }
    // The game's side: hears requests and keeps their answers.
    void Hear() {
        // Has to run before the first Resolve of a test that wants requests; with no subscriber
        // the atlas is read from the folder instead.
        eng::AtlasRequests::of(player).subscribe(
            [this](const std::string& tag, eng::AtlasRequests::Answer answer) {
                tags.push_back(tag);
                answers.push_back(std::move(answer));
            });
    }
    // Counts what the renderer would draw: every three vertices make a triangle, so a plain sprite
    // quad gives 2 and a sprite still without its atlas gives 0.
    std::size_t Triangles(const std::shared_ptr<eng::Sprite>& sprite) {
        auto o = eng::Object::create("S");
        auto& r = o->add<eng::SpriteRenderer>();
        r.setSprite(sprite);
        std::vector<eng::Vertex> out;
        r.worldTriangles(out);
        return out.size() / 3;
    }

    eng::Player player{{.headless = true, .logToFile = false}};
    // Bound to the service installed on player, so player must be declared, and thus constructed,
    // first.
    eng::Assets& assets = eng::Assets::install(player);
    std::vector<std::string> folderReads, tags, problems;
    std::vector<eng::AtlasRequests::Answer> answers;
    std::uint64_t listener_ = 0;
};

TEST_F(LateAtlas, WithoutAHearerTheBundleFolderServesAtOnce) {
    auto ok = Resolve("UIAtlas/Common#btn_ok");
    ASSERT_TRUE(ok);
    EXPECT_FALSE(eng::awaitingAtlas(*ok));
    EXPECT_TRUE(ok->texture);
    EXPECT_EQ(folderReads, std::vector<std::string>{"uiatlas/common.spriteatlas.bundle"});
}

TEST_F(LateAtlas, AnAtlasAskedForShowsItsSpritesWhenTheAnswerComes) {
    Hear();
    auto ok = Resolve("UIAtlas/Common#btn_ok");
    // A second sprite of the same atlas joins the pending request, so there is one tag and one
    // answer for both.
    auto dot = Resolve("UIAtlas/Common#dot");
    ASSERT_TRUE(ok && dot);
    EXPECT_EQ(tags, std::vector<std::string>{"Common"}) << "one request for the atlas";
    EXPECT_TRUE(folderReads.empty());
    EXPECT_TRUE(eng::awaitingAtlas(*ok));
    EXPECT_EQ(ok->name, "btn_ok");
    EXPECT_EQ(ok->atlasTag, "Common");
    EXPECT_EQ(Triangles(ok), 0u) << "nothing drawn before its atlas is there";

    auto atlas = commonAtlasBundle()->load<eng::SpriteAtlas>("Common");
    ASSERT_TRUE(atlas);
    // The answer fills in the sprite objects already handed out, so ok and dot change without
    // being resolved again. Their sizes come from the atlas rects: {2, 1, 4, 3} gives 4×3.
    answers.at(0)(atlas);
    EXPECT_FALSE(eng::awaitingAtlas(*ok));
    EXPECT_EQ(ok->texture, atlas->getSprite("btn_ok")->texture);
    EXPECT_EQ(ok->nativeSize(), (eng::Vec2{4, 3}));
    EXPECT_EQ(dot->nativeSize(), (eng::Vec2{1, 1}));
    EXPECT_EQ(Triangles(ok), 2u);
    // The answered atlas serves later sprites at once, with no new request.
    EXPECT_EQ(Resolve("UIAtlas/Common#dot"), atlas->getSprite("dot"));
    EXPECT_EQ(tags.size(), 1u);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// The hearer answers inside the request itself, so Resolve can return the atlas's own sprite, not
// a waiting one. A name the atlas lacks then gives null and one logged problem.
TEST_F(LateAtlas, AnAtlasAnsweredAtOnceGivesItsOwnSprite) {
    auto atlas = commonAtlasBundle()->load<eng::SpriteAtlas>("Common");
    eng::AtlasRequests::of(player).subscribe(
        [&](const std::string&, eng::AtlasRequests::Answer answer) { answer(atlas); });
    EXPECT_EQ(Resolve("UIAtlas/Common#btn_ok"), atlas->getSprite("btn_ok"));
    EXPECT_TRUE(folderReads.empty());
    EXPECT_FALSE(Resolve("UIAtlas/Common#no_such_sprite"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no sprite 'no_such_sprite'"), std::string::npos);
}

TEST_F(LateAtlas, AnAtlasNobodyCanGiveIsReadFromTheBundleFolder) {
    Hear();
    auto ok = Resolve("UIAtlas/Common#btn_ok");
    auto gone = Resolve("UIAtlas/Gone#x");
    ASSERT_EQ(answers.size(), 2u);
    // Answers are in request order, Common first and Gone second. A null answer sends each to the
    // locator: Common is found there and its waiting sprite is filled, while Gone fails, logs one
    // problem and leaves its sprite waiting but not null.
    answers[0](nullptr);
    answers[1](nullptr);
    EXPECT_FALSE(eng::awaitingAtlas(*ok));
    EXPECT_TRUE(ok->texture);
    EXPECT_TRUE(eng::awaitingAtlas(*gone)) << "stays blank";
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("UIAtlas/Gone"), std::string::npos);
}

}  // namespace
