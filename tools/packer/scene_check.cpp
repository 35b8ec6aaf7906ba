/*
 * Compares the main scene, the level scene and the device profiles with fixed lists of what they
 * must and must not hold, and writes each difference into the caller's report. SceneChecker::Run
 * leaves early when the main scene is not planned. Each scene is read from its source file,
 * flattened by Objects into a path index and a list, then tested by Require for what must be there
 * and by MadeByCode for what must not. A failed test does not stop the ones after it, so one run
 * can report several errors.
 */
#include "tools/packer/scene_check.h"

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace packer {

namespace {

using json = nlohmann::json;

// One expected object with the component types it must carry. An empty list asks for the object
// alone. For kBoxParts the path starts below a box, and Require puts the box's own path in front.
struct Needed {
    const char* path;  // from the scene's roots
    std::vector<const char*> components;
};

// What the start-up, the window module and the debugger find in the main scene.
const Needed kMainScene[] = {
    {"GameEntry", {"GameStartEntry", "GameStart"}},
    {"GameEntry/EventSystem", {"EventSystem"}},
    {"UICanvas", {"Canvas", "CanvasScaler", "GraphicRaycaster"}},
    {"UICanvas/UICamera", {"Camera"}},
};

// What the board's controls bind in the level scene (the boxes are counted against the
// settings' box codes by the table check).
const Needed kLevelScene[] = {
    {"Board", {"GameControl"}},
    {"Board/BoardCamera", {"Camera"}},
    {"Board/Bg", {"SpriteRenderer"}},
    {"Board/SceneBg", {}},
    {"Board/Boxes", {}},
    {"Board/MagnetSlots/Slot0", {}},
    {"Board/MagnetSlots/Slot1", {}},
    {"Board/MagnetSlots/Slot2", {}},
    {"Board/PutCard", {"PutCardView"}},
    {"Board/Tip", {"SpriteRenderer"}},
    {"Board/Tip/Text", {}},
    {"Board/AnimCanvas", {}},
    {"Board/AudioPruner", {"AudioSpecialDeal"}},
};

// Every box carries these children, which its fields name.
const Needed kBoxParts[] = {
    {"Bg", {"SpriteRenderer"}}, {"Lock", {"SpriteRenderer"}},
    {"VideoLock", {}},          {"VideoLock/AdBadge", {"SpriteRenderer"}},
    {"OrderLabel", {}},         {"PassLabel", {}},
};

// Objects the code creates by these names; an authored one would be a second copy.
const std::set<std::string> kMadeByCode = {"UpdateManager",
                                           "GameFrameMono",
                                           "QEVSDKManager",
                                           "ResourcesMono",
                                           "AssetBundleManager",
                                           "InputManager",
                                           "DownloadManager",
                                           "WebRequestManager",
                                           "HttpManager",
                                           "RemoteLogManager",
                                           "AIMgr",
                                           "AudioRoot",
                                           "AudioListener",
                                           "TransitionAnimaView",
                                           "Pool",
                                           "AsyncGameObjectPool",
                                           "__WorldEffectRoot",
                                           "_UIEffectRoot",
                                           "_LineEffectRoot"};

// Both ends are allowed: 3000 and 5000 pass, 2999 and 5001 do not.
constexpr int kMinGameId = 3000;
constexpr int kMaxGameId = 5000;

// An index over a parsed scene. It holds pointers into the JSON document, so the document must
// outlive it and must not be changed meanwhile.
struct SceneObjects {
    std::map<std::string, const json*> byPath;
    std::vector<std::pair<std::string, const json*>> all;  // in file order

    // Goes depth first, a parent before its children, and joins names with "/": a "Slot0" below
    // "Board/MagnetSlots" is entered as "Board/MagnetSlots/Slot0". A node that is not an object is
    // skipped.
    void Add(const json& node, const std::string& parent) {
        if (!node.is_object()) return;
        std::string name = node.value("name", std::string());
        std::string path = parent.empty() ? name : parent + "/" + name;
        // emplace does not replace an entry, so when siblings share a name the path finds the
        // first of them. `all` keeps both, which matters to the searches that must see each
        // object.
        byPath.emplace(path, &node);
        all.push_back({path, &node});
        if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
            for (auto& child : *ch) Add(child, path);
    }
};

// Returns the first component of that type as a pointer into `node`, or null when there is none or
// when "components" is not an array.
const json* ComponentOf(const json& node, const std::string& type) {
    if (auto c = node.find("components"); c != node.end() && c->is_array())
        for (auto& comp : *c)
            if (comp.is_object() && comp.value("type", "") == type) return &comp;
    return nullptr;
}

// Holds only references, so it must not outlive the call that creates it. Errors go straight into
// the caller's report.
struct SceneChecker {
    const Plan& plan;
    const fs::path& contentDir;
    const std::string& game;
    TableReport& report;

    // Reads the source file of the bundle's first asset. `file` is set once the bundle is found,
    // so it can be filled in even when nothing is returned, and it stays untouched when the bundle
    // is not planned.
    std::optional<json> Read(const std::string& bundle, std::string& file) {
        const PlannedBundle* b = plan.bundleFor(bundle);
        if (!b || b->assets.empty()) return std::nullopt;
        file = fs::relative(b->assets.front().source, contentDir).generic_string();
        std::ifstream in(b->assets.front().source, std::ios::binary);
        auto doc = json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) return std::nullopt;  // reported elsewhere
        return doc;
    }

    // The result points into `doc`; callers keep the document in a local variable for as long as
    // they use the index. A document without a "roots" array gives an empty index, and then each
    // required object is reported as missing.
    SceneObjects Objects(const json& doc) {
        SceneObjects objects;
        if (auto roots = doc.find("roots"); roots != doc.end() && roots->is_array())
            for (auto& r : *roots) objects.Add(r, "");
        return objects;
    }

    // Looks up `prefix` plus the needed path. Scenes pass an empty prefix; box parts pass the
    // box's path and a slash, so for a box at "Board/Boxes/A" the badge is sought at
    // "Board/Boxes/A/VideoLock/AdBadge". A missing object gives one error and its components are
    // not tested; an object that is there gives one error per missing component.
    void Require(const SceneObjects& objects, const std::string& file, const std::string& prefix,
                 const Needed& need) {
        const std::string path = prefix + need.path;
        auto it = objects.byPath.find(path);
        if (it == objects.byPath.end()) {
            report.errors.push_back(fmt::format("{}: object \"{}\" is missing", file, path));
            return;
        }
        for (const char* type : need.components)
            if (!ComponentOf(*it->second, type))
                report.errors.push_back(
                    fmt::format("{}: object \"{}\" needs a {} component", file, path, type));
    }

    void MainScene() {
        std::string file;
        auto doc = Read("scene/zururarazodu.scene.bundle", file);
        if (!doc) return;
        auto objects = Objects(*doc);
        for (auto& need : kMainScene) Require(objects, file, "", need);
        // No else branch is needed: a missing GameEntry or GameStartEntry was already reported by
        // the loop above.
        if (auto it = objects.byPath.find("GameEntry"); it != objects.byPath.end())
            if (const json* entry = ComponentOf(*it->second, "GameStartEntry")) {
                // An absent "fields" reads as an empty object, so AppName becomes an empty string
                // and is reported by the comparison instead of causing an exception.
                const json fields = entry->value("fields", json::object());
                std::string app = fields.value("AppName", std::string());
                if (app != game)
                    report.errors.push_back(fmt::format(
                        "{}: GameEntry: AppName \"{}\" is not the game \"{}\"", file, app, game));
                auto id = fields.find("gameId");
                // The order of these tests matters: get<int>() is reached only for a field that
                // exists and holds an integer. A gameId written as the text "3000" or as 3000.5 is
                // reported too.
                if (id == fields.end() || !id->is_number_integer() || id->get<int>() < kMinGameId ||
                    id->get<int>() > kMaxGameId)
                    report.errors.push_back(fmt::format("{}: GameEntry: gameId lies in {}..{}",
                                                        file, kMinGameId, kMaxGameId));
            }
        if (auto it = objects.byPath.find("UICanvas");
            it != objects.byPath.end() && it->second->value("tag", "") != "GFUICanvas")
            report.errors.push_back(file + ": object \"UICanvas\" is tagged \"GFUICanvas\"");
        // The tool may sit on any object, so the whole list is searched and not one path.
        bool fontTool = false;
        for (auto& [path, node] : objects.all)
            fontTool = fontTool || ComponentOf(*node, "FontDealTool");
        if (!fontTool)
            report.errors.push_back(file + ": a FontDealTool is needed before any window opens");
        MadeByCode(objects, file);
    }

    void LevelScene() {
        std::string file;
        auto doc = Read("scene/levelscene.scene.bundle", file);
        if (!doc) {
            // The message spells out the path itself, because `file` is still empty when the
            // bundle was not planned.
            report.errors.push_back("scenes/LevelScene.json: the level scene is missing");
            return;
        }
        auto objects = Objects(*doc);
        for (auto& need : kLevelScene) Require(objects, file, "", need);
        // Boxes are recognised by their "Box" component, not by name or position, so a box is
        // checked wherever it stands in the scene.
        for (auto& [path, node] : objects.all)
            if (ComponentOf(*node, "Box"))
                for (auto& part : kBoxParts) Require(objects, file, path + "/", part);
        MadeByCode(objects, file);
    }

    // Only the last path component is compared, at any depth and in full: "Board/Pool" is
    // reported, "Board/Pool2" is not. It walks `all`, so an object that shares its path with
    // another is seen as well.
    void MadeByCode(const SceneObjects& objects, const std::string& file) {
        for (auto& [path, node] : objects.all) {
            auto slash = path.rfind('/');
            std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
            if (kMadeByCode.contains(name))
                report.errors.push_back(fmt::format(
                    "{}: object \"{}\": the code makes \"{}\" itself", file, path, name));
        }
    }

    // The simulated phone starts the game by its name: every device profile names the game
    // the scene's entry starts.
    void DeviceProfiles() {
        const fs::path dir = contentDir / "device";
        std::error_code ec;
        // The folder is optional, and the error_code overload keeps a failing lookup from
        // throwing.
        if (!fs::is_directory(dir, ec)) return;
        for (auto& e : fs::directory_iterator(dir, ec)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            const std::string file = fs::relative(e.path(), contentDir).generic_string();
            std::ifstream in(e.path(), std::ios::binary);
            auto doc = json::parse(in, nullptr, false);
            if (doc.is_discarded() || !doc.is_object()) {
                report.errors.push_back(file + ": a device profile is a JSON object");
                continue;
            }
            // A profile is laid over the default one: only a profile that names a game says.
            auto start = doc.find("startGame");
            // A profile passes without a word when it has no startGame, or a startGame object
            // without gameName.
            if (start == doc.end() || (start->is_object() && !start->contains("gameName")))
                continue;
            // Anything else that is not a text, such as "startGame": true or a number as gameName,
            // becomes an empty name, so the comparison below reports it.
            std::string name = start->is_object() && (*start)["gameName"].is_string()
                                   ? (*start)["gameName"].get<std::string>()
                                   : "";
            if (name != game)
                report.errors.push_back(
                    fmt::format("{}: startGame.gameName \"{}\" is not the game \"{}\" the scene's "
                                "AppName starts",
                                file, name, game));
        }
    }

    void Run() {
        // The main scene is the sign that the content is the game's. Once it is planned the level
        // scene is required as well; without it neither scenes nor profiles are looked at.
        if (!plan.bundleFor("scene/zururarazodu.scene.bundle")) return;  // not the game's
        MainScene();
        LevelScene();
        DeviceProfiles();
    }
};

}  // namespace

// The braces fill the checker's four references in the order of their declaration, so reordering
// those members means reordering this list.
void checkScenes(const Plan& plan, const fs::path& contentDir, const std::string& game,
                 TableReport& report) {
    SceneChecker{plan, contentDir, game, report}.Run();
}

}  // namespace packer
