// Scenes by name: load single or additive, at once or over frames with progress and an
// activation gate; unload; loaded and unloaded notifications.
//
//   auto& scenes = eng::scenes();
//   scenes.addProvider(folderProvider);           // the bundle layer adds its own
//   auto op = scenes.loadAsync("LevelScene");     // an AsyncOp: co_await eng::wait::op(op)
//   op->activateWhenReady = false;             // holds at 0.9 until allowed
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace eng {

class Player;

// A scene file: {"name", "settings": {...}, "roots": [template objects]}.
class SceneAsset : public Asset {
public:
    static constexpr std::string_view kKind = "scene";
    std::string_view kind() const override { return kKind; }
    nlohmann::json data;
    std::string source;
};

enum class SceneLoadMode { Single, Additive };

class SceneLoad : public AsyncOp {
public:
    bool isDone() const override { return done; }
    float progress() const override { return progressValue; }
    bool activateWhenReady = true;
    bool done = false;
    bool failed = false;
    float progressValue = 0;
    std::string error;
    Scene* scene = nullptr;
    std::function<void(SceneLoad&)> completed;

private:
    friend class Scenes;
    std::string name;
    SceneLoadMode mode = SceneLoadMode::Single;
    std::shared_ptr<SceneAsset> asset;
    int framesWaited = 0;
};

class Scenes {
public:
    // Returns the scene's data, or null when this provider does not have it.
    using Provider = std::function<std::shared_ptr<SceneAsset>(const std::string& name)>;
    using LoadedHandler = std::function<void(Scene&, SceneLoadMode)>;
    using UnloadedHandler = std::function<void(Scene&)>;

    explicit Scenes(Player& player);
    ~Scenes();

    // The newest provider is asked first.
    int addProvider(Provider provider);
    void removeProvider(int id);
    // A provider reading "<name>.scene.json" from a folder.
    static Provider folder(std::filesystem::path dir);

    // Loads at once; null and a log line when the scene cannot be found or built.
    Scene* load(const std::string& name, SceneLoadMode mode = SceneLoadMode::Single,
                std::string* error = nullptr);
    // Loads over the next frames.
    std::shared_ptr<SceneLoad> loadAsync(const std::string& name,
                                         SceneLoadMode mode = SceneLoadMode::Single);
    // The same with the scene's data at hand (a scene read from a content bundle).
    std::shared_ptr<SceneLoad> loadAsync(std::shared_ptr<SceneAsset> asset,
                                         SceneLoadMode mode = SceneLoadMode::Single);
    // Builds a scene from data at once.
    Scene* loadFrom(const SceneAsset& asset, SceneLoadMode mode, std::string* error = nullptr);
    void unload(Scene& scene);

    Scene& active();
    const nlohmann::json& settings(const Scene& scene) const;

    int onLoaded(LoadedHandler h);
    int onUnloaded(UnloadedHandler h);
    void removeHandler(int id);

private:
    void tick();
    std::shared_ptr<SceneAsset> find(const std::string& name);

    Player& player_;
    int system_ = 0;
    int ids_ = 0;
    std::vector<std::pair<int, Provider>> providers_;
    std::map<int, LoadedHandler> loaded_;
    std::map<int, UnloadedHandler> unloaded_;
    std::map<const Scene*, nlohmann::json> settings_;
    std::vector<std::shared_ptr<SceneLoad>> pending_;
};

// The current player's scenes (created on first use).
Scenes& scenes();

}  // namespace eng
