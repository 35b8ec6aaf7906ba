/*
 * Turns scene names into live scenes: providers supply the JSON, loadFrom() builds the objects and
 * puts them into the player's world, and handlers are told. Immediate and queued loads both end in
 * loadFrom(); queued ones wait in pending_ for tick(), which runs in the player's Events phase.
 * Settings are kept here by scene address from loadFrom() until unload(), so a scene should leave
 * through unload().
 */
#include "engine/core/scenes.h"

#include <fstream>
#include <sstream>

#include "engine/core/files/safe_path.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/template.h"

namespace eng {

Scenes& scenes() {
    Player& p = player();
    if (auto* s = p.get<Scenes>()) return *s;
    return p.set(std::make_shared<Scenes>(p));
}

Scenes::Scenes(Player& player) : player_(player) {
    system_ = player_.addSystem(Phase::Events, [this] { tick(); });
}

Scenes::~Scenes() {
    player_.removeSystem(system_);
}

int Scenes::addProvider(Provider provider) {
    // New entries go to the front, which gives the newest provider priority in find(). Provider
    // and handler ids come from one counter, so no two are equal.
    providers_.insert(providers_.begin(), {++ids_, std::move(provider)});
    return ids_;
}

void Scenes::removeProvider(int id) {
    std::erase_if(providers_, [&](auto& p) { return p.first == id; });
}

Scenes::Provider Scenes::folder(std::filesystem::path dir) {
    return [dir](const std::string& name) -> std::shared_ptr<SceneAsset> {
        if (!staysInside(name)) {
            log::error("Scene name '", name, "' leaves the scene folder ", dir.string());
            return nullptr;
        }
        auto path = dir / (name + ".scene.json");
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened is no error here: the silent null lets find() ask the next
        // provider.
        if (!in) return nullptr;
        std::stringstream text;
        text << in.rdbuf();
        auto asset = std::make_shared<SceneAsset>();
        asset->name = name;
        asset->source = path.string();
        std::string why;
        auto data = parseJson(text.str(), why);
        if (!data) {
            log::error("Scene file ", path.string(), " is not valid JSON: ", why);
            return nullptr;
        }
        asset->data = std::move(*data);
        return asset;
    };
}

std::shared_ptr<SceneAsset> Scenes::find(const std::string& name) {
    for (auto& [id, p] : providers_)
        if (auto a = p(name)) return a;
    return nullptr;
}

Scene* Scenes::load(const std::string& name, SceneLoadMode mode, std::string* error) {
    auto asset = find(name);
    if (!asset) {
        std::string e = "Scene '" + name + "' is not in any content";
        log::error(e);
        if (error) *error = e;
        return nullptr;
    }
    return loadFrom(*asset, mode, error);
}

Scene* Scenes::loadFrom(const SceneAsset& asset, SceneLoadMode mode, std::string* error) {
    const auto& data = asset.data;
    std::string source = asset.source.empty() ? asset.name : asset.source;
    auto fail = [&](const std::string& e) -> Scene* {
        log::error("Scene '", asset.name, "' not loaded: ", e);
        if (error) *error = e;
        return nullptr;
    };
    // Checked first because find() on a JSON list or number just returns end(), and such a file
    // would otherwise pass as a scene without roots.
    if (!data.is_object()) return fail(source + ": expected an object");
    auto roots = data.find("roots");
    if (roots != data.end() && !roots->is_array()) return fail(source + ".roots: expected a list");
    std::string name = asset.name, why;
    if (!readText(data, "name", name, why)) return fail(source + "." + why);
    nlohmann::json settings = nlohmann::json::object();
    if (auto s = data.find("settings"); s != data.end() && !s->is_null()) {
        if (!s->is_object()) return fail(source + ".settings: expected an object");
        settings = *s;
    }
    // Build everything first: a bad scene leaves the current one untouched.
    std::vector<std::shared_ptr<Object>> built;
    if (roots != data.end()) {
        for (auto& r : *roots) {
            std::string e;
            auto o = buildTemplate(r, source, e);
            if (!o) return fail(e);
            built.push_back(std::move(o));
        }
    }
    World& w = player_.world();
    if (mode == SceneLoadMode::Single) {
        std::vector<Scene*> old;
        // Collected first so that unload() does not touch the world's scenes while this loop walks
        // them. The persistent scene is left out and survives a single load.
        for (auto& s : w.scenes())
            if (s.get() != &w.persistentScene()) old.push_back(s.get());
        for (Scene* s : old) unload(*s);
    }
    Scene& scene = w.createScene(name, source);
    // Stored before the roots join the world and the handlers run, so settings(scene) already
    // answers for both.
    settings_[&scene] = std::move(settings);
    if (mode == SceneLoadMode::Single) {
        w.setActiveScene(scene);
        player_.time().timeSinceLevelLoad = 0;
    }
    for (auto& o : built) w.addRoot(o, &scene);
    // Iterating over a copy lets a handler add or remove handlers; the change counts from the next
    // load. Calls go by rising id, oldest first.
    auto handlers = loaded_;
    for (auto& [id, h] : handlers) h(scene, mode);
    return &scene;
}

std::shared_ptr<SceneLoad> Scenes::loadAsync(const std::string& name, SceneLoadMode mode) {
    auto op = std::make_shared<SceneLoad>();
    op->name = name;
    op->mode = mode;
    pending_.push_back(op);
    return op;
}

std::shared_ptr<SceneLoad> Scenes::loadAsync(std::shared_ptr<SceneAsset> asset,
                                             SceneLoadMode mode) {
    auto op = std::make_shared<SceneLoad>();
    op->name = asset ? asset->name : std::string();
    op->mode = mode;
    op->asset = std::move(asset);
    pending_.push_back(op);
    return op;
}

void Scenes::tick() {
    // The copy keeps the loop valid when a completed callback queues another load; that one gets
    // its first turn on the next tick. A load by name takes at least two ticks: the first finds
    // the asset (progress 0.5), the second builds the scene (0.9, then 1). One queued with its
    // asset can build on the first.
    auto pending = pending_;
    for (auto& op : pending) {
        if (op->done) continue;
        if (!op->asset) {
            op->asset = find(op->name);
            if (!op->asset) {
                op->failed = op->done = true;
                op->error = "Scene '" + op->name + "' is not in any content";
                log::error(op->error);
                if (op->completed) op->completed(*op);
                continue;
            }
            op->progressValue = 0.5f;
            continue;
        }
        op->progressValue = 0.9f;
        // done stays false while the gate is shut, so the op remains in pending_ and is looked at
        // again next tick.
        if (!op->activateWhenReady) continue;
        op->scene = loadFrom(*op->asset, op->mode, &op->error);
        op->failed = op->scene == nullptr;
        op->progressValue = 1;
        op->done = true;
        if (op->completed) op->completed(*op);
    }
    std::erase_if(pending_, [](auto& op) { return op->done; });
}

void Scenes::unload(Scene& scene) {
    auto handlers = unloaded_;
    // Erased before the handlers run, so settings(scene) is already empty for them, though the
    // scene stays in the world until unloadScene().
    settings_.erase(&scene);
    for (auto& [id, h] : handlers) h(scene);
    player_.world().unloadScene(scene);
}

Scene& Scenes::active() {
    return player_.world().activeScene();
}

const nlohmann::json& Scenes::settings(const Scene& scene) const {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = settings_.find(&scene);
    // The reference into settings_ is good until that scene is unloaded; an unknown scene gets the
    // shared empty object.
    return it == settings_.end() ? empty : it->second;
}

int Scenes::onLoaded(LoadedHandler h) {
    loaded_[++ids_] = std::move(h);
    return ids_;
}

int Scenes::onUnloaded(UnloadedHandler h) {
    unloaded_[++ids_] = std::move(h);
    return ids_;
}

void Scenes::removeHandler(int id) {
    // An id is in at most one of the two maps, so erasing from both needs no knowledge of its
    // kind.
    loaded_.erase(id);
    unloaded_.erase(id);
}

}  // namespace eng
