// Engine readers against bad bytes: bounded JSON, typed members, names that would leave their
// folder, preferences that do not read, templates and scenes with wrong types.
#include <fstream>

#include "engine/core/files/atomic_write.h"
#include "engine/core/files/safe_path.h"
#include "engine/core/json_read.h"
#include "fixture.h"

namespace {

using nlohmann::json;

TEST(JsonRead, NestingIsBoundedAndMembersAreTyped) {
    std::string error;
    EXPECT_FALSE(eng::parseJson(std::string(100000, '['), error));
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
    EXPECT_TRUE(eng::parseJson(
        std::string(eng::kMaxJsonDepth - 1, '[') + std::string(eng::kMaxJsonDepth - 1, ']'),
        error));
    EXPECT_FALSE(eng::nestingWithin(std::string(300, '{')));
    EXPECT_TRUE(eng::nestingWithin("\"" + std::string(300, '{') + "\""));

    auto doc = json::parse(R"({"s":"x","n":1,"big":1e30,"neg":-3,"f":1.5,"huge":1e300,"b":true})");
    struct Case {
        const char* key;
        bool ok;
    };
    int i = 7;
    for (auto [key, ok] : {Case{"n", true}, Case{"s", false}, Case{"big", false}, Case{"f", false},
                           Case{"neg", false}, Case{"missing", true}})
        EXPECT_EQ(eng::readInt(doc, key, i, 0, 100, error), ok) << key;
    float f = 0;
    for (auto [key, ok] :
         {Case{"f", true}, Case{"big", true}, Case{"huge", false}, Case{"s", false}})
        EXPECT_EQ(eng::readFloat(doc, key, f, error), ok) << key;
    std::string s;
    EXPECT_FALSE(eng::readText(doc, "n", s, error));
    EXPECT_EQ(error, "n: expected a text");
    bool b = false;
    EXPECT_TRUE(eng::readBool(doc, "b", b, error) && b);
}

TEST(SafePath, NamesThatLeaveTheirFolderAreRefused) {
    for (const char* inside : {"Textures/Cards/a", "a", "ui/main.prefab.bundle", "a..b/c"})
        EXPECT_TRUE(eng::staysInside(inside)) << inside;
    for (const char* outside : {"", "../x", "Textures/../../../../x", "/etc/passwd", "a/..",
                                "a\\..\\b", "C:\\x", "\\\\host\\share"})
        EXPECT_FALSE(eng::staysInside(outside)) << outside;
    EXPECT_TRUE(eng::isPlainName("LevelScene"));
    for (const char* bad : {"", ".", "..", "../outside", "a/b", "a\\b"})
        EXPECT_FALSE(eng::isPlainName(bad)) << bad;
}

class IconHolder : public eng::Component {
    ENG_COMPONENT(IconHolder)
public:
    eng::AssetRef<eng::TemplateAsset> icon;
    void fields(eng::Fields& f) override { f.field("icon", icon); }
};

class BadInputTest : public PlayerTest {
protected:
    std::filesystem::path write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(dir());
        std::ofstream(dir() / name) << text;
        return dir() / name;
    }
    int filesStartingWith(const std::string& prefix) {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(dir()))
            if (e.path().filename().string().starts_with(prefix)) ++n;
        return n;
    }
};

TEST_F(BadInputTest, PreferencesThatDoNotReadAreMovedAsideAndStartEmpty) {
    const char* cases[] = {
        R"({"a":{"t":1,"v":1}})",       // the kind is no text
        R"({"a":{"t":"i","v":1e30}})",  // no int
        R"({"a":{"t":"i","v":99999999999}})",
        R"({"a":{"t":"f","v":1e300}})",  // no float
        R"({"a":{"t":"s","v":3}})",
        R"({"a":7})",
        R"([1])",
    };
    for (const char* text : cases) {
        auto file = write("p.json", text);
        eng::Prefs p(file);
        EXPECT_FALSE(p.has("a")) << text;
        EXPECT_FALSE(std::filesystem::exists(file)) << text;
    }
    EXPECT_EQ(filesStartingWith("p.json.corrupt-"), int(std::size(cases)));
    auto deep = write("d.json", std::string(100000, '['));
    eng::Prefs p(deep);
    EXPECT_EQ(filesStartingWith("d.json.corrupt-"), 1);
}

TEST_F(BadInputTest, NonFiniteFloatPreferencesAreRefusedSoTheFileReadsBack) {
    auto file = dir() / "p.json";
    {
        eng::Prefs p(file);
        p.setFloat("ok", 2);
        p.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        p.setFloat("inf", std::numeric_limits<float>::infinity());
        ASSERT_TRUE(p.save());
    }
    eng::Prefs p(file);
    EXPECT_FLOAT_EQ(p.getFloat("ok"), 2);
    EXPECT_FALSE(p.has("nan"));
    EXPECT_FALSE(p.has("inf"));
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(BadInputTest, FailedWritesNameTheSystemsReason) {
    auto blocker = write("file", "x");
    std::string error;
    EXPECT_FALSE(eng::writeFileAtomic(blocker / "inside.txt", "new", &error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    std::filesystem::create_directories(dir() / "keep.txt.tmp");
    EXPECT_FALSE(eng::writeFileAtomic(dir() / "keep.txt", "new", &error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
}

TEST_F(BadInputTest, TemplatesWithWrongTypesOrTooDeepFailWithTheirPath) {
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {R"({"name":1})", "name: expected a text"},
        {R"({"name":"A","layer":1e30})", "A.layer: expected an integer"},
        {R"({"name":"A","children":[{"name":[]}]})", "A/name: expected a text"},
        {R"({"name":"A","transform":{"position":[1e300,0,0]}})",
         "A.transform.position: expected numbers within the float range"},
        {[] {
             std::string t;
             for (int i = 0; i < 20000; ++i) t += R"({"children":[)";
             t += "{}";
             for (int i = 0; i < 20000; ++i) t += "]}";
             return t;
         }(),
         "children nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        // Parsed without the bound: the builder must hold its own.
        auto doc = json::parse(c.text);
        std::string error;
        EXPECT_FALSE(eng::buildTemplate(doc, "t.prefab", error)) << c.text.substr(0, 40);
        EXPECT_NE(error.find(c.error), std::string::npos) << error.substr(0, 300);
        EXPECT_EQ(error.rfind("t.prefab: ", 0), 0u) << error.substr(0, 80);
    }
}

TEST_F(BadInputTest, AssetReferencesLeavingTheContentFolderAreRefusedUnresolved) {
    player.components().add<IconHolder>();
    std::vector<std::string> asked;
    player.setAssetResolver([&](const std::string& path, std::string_view) {
        asked.push_back(path);
        return std::shared_ptr<eng::Asset>();
    });
    for (const char* path : {"Textures/../../../../x", "/etc/passwd", "..\\x"}) {
        json doc = {{"name", "A"},
                    {"components", {{{"type", "IconHolder"}, {"fields", {{"icon", path}}}}}}};
        std::string error;
        EXPECT_FALSE(eng::buildTemplate(doc, "t.prefab", error)) << path;
        EXPECT_NE(error.find("A/IconHolder.icon: asset path leaves the content folder"),
                  std::string::npos)
            << error;
    }
    EXPECT_TRUE(asked.empty());
}

TEST_F(BadInputTest, SceneThatFailsToReadLeavesTheCurrentSceneLoaded) {
    auto& scenes = eng::scenes();
    std::map<std::string, json> files = {
        {"Main", json::parse(R"({"name": "Main", "roots": [{"name": "Board"}]})")},
        {"NameNumber", json::parse(R"({"name": 5, "roots": [{"name": "X"}]})")},
        {"BadSettings", json::parse(R"({"settings": [1], "roots": []})")},
        {"BadRoot", json::parse(R"({"roots": [{"name": 1}]})")},
    };
    scenes.addProvider(sceneFiles(files));
    ASSERT_TRUE(scenes.load("Main"));
    for (const char* bad : {"NameNumber", "BadSettings", "BadRoot"}) {
        std::string error;
        EXPECT_FALSE(scenes.load(bad, eng::SceneLoadMode::Single, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(scenes.active().name(), "Main") << bad;
        EXPECT_NE(eng::world().find("Board"), nullptr) << bad;
    }
}

TEST_F(BadInputTest, SceneFolderRefusesNamesOutsideIt) {
    std::filesystem::create_directories(dir() / "scenes");
    write("outside.scene.json", R"({"name":"outside"})");
    write("scenes/inside.scene.json", R"({"name":"inside"})");
    auto provider = eng::Scenes::folder(dir() / "scenes");
    EXPECT_TRUE(provider("inside"));
    EXPECT_FALSE(provider("../outside"));
    EXPECT_FALSE(provider((dir() / "outside").string()));
}

}  // namespace
