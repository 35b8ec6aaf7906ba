// The asset layer of a player: a worker thread that decodes asynchronous loads (their requests
// complete on the main thread at the start of the next frame), the open bundles by name, the
// built-in resources, the player's asset resolver and a scene provider for scenes in bundles.
//
//   auto& assets = eng::Assets::install(player);        // resolver + scene provider installed
//   std::string error;
//   auto b = assets.open("uiatlas/common.spriteatlas.bundle", error);
//   auto sprite = assets.resolve("UIAtlas/Common#btn_ok", "sprite");
//   assets.close("uiatlas/common.spriteatlas.bundle", /*unloadLoadedObjects=*/true);
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/bundle.h"

namespace eng {

class Player;

struct AssetsOptions {
    // Folder of the bundle files; default: <content>/Android/<game>.
    std::filesystem::path bundleRoot;
    std::string game = "proj_tesk";
    // The built-in resources container; default: <content>/builtin.bundle.
    std::filesystem::path builtin;
};

class Assets {
public:
    // Opens a bundle by name; the default opens "<bundleRoot>/<name>", at offset 512 when the
    // file carries an enciphered header.
    using Locator =
        std::function<std::shared_ptr<Bundle>(const std::string& name, std::string& error)>;

    static Assets& install(Player& player, AssetsOptions options = {});
    Assets(Player& player, AssetsOptions options);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    // The open bundle of that name, opened through the locator when not open yet.
    std::shared_ptr<Bundle> open(const std::string& name, std::string& error);
    // Registers a bundle opened elsewhere (from bytes, a download) under its name.
    void add(const std::string& name, std::shared_ptr<Bundle> bundle);
    std::shared_ptr<Bundle> find(const std::string& name) const;
    void close(const std::string& name, bool unloadLoadedObjects);
    void closeAll(bool unloadLoadedObjects);
    std::vector<std::string> openNames() const;
    void setLocator(Locator locator) { locator_ = std::move(locator); }
    const std::filesystem::path& bundleRoot() const { return options_.bundleRoot; }

    // A built-in resource by path ("Font/SIMHEI", "UI/ConfirmUI"); null when absent.
    std::shared_ptr<Asset> builtin(const std::string& path, std::string_view kind);
    // An asset reference (forms in paths.h); null with a log line when it does not resolve.
    std::shared_ptr<Asset> resolve(const std::string& path, std::string_view kind,
                                   std::string* error = nullptr);

    // Runs job on the worker; the request completes on the main thread after it.
    void submit(std::shared_ptr<AssetRequest> request, std::function<void()> job);
    // Runs job on the worker, then done on the main thread at the start of a later frame.
    void run(std::function<void()> job, std::function<void()> done);
    std::size_t pending() const;

    // Opens "<bundleRoot>/<name>" at offset 0 or behind a 512-byte header.
    static std::shared_ptr<Bundle> openFileBundle(const std::filesystem::path& file,
                                                  std::string& error);

private:
    void completeReady();
    void work(std::stop_token stop);

    Player& player_;
    AssetsOptions options_;
    Locator locator_;
    std::map<std::string, std::shared_ptr<Bundle>> open_;
    std::shared_ptr<Bundle> builtin_;
    bool builtinTried_ = false;
    std::map<std::string, std::shared_ptr<Sprite>>
        textureSprites_;  // whole-texture sprites by path
    std::vector<std::shared_ptr<AssetRequest>> requests_;
    int system_ = 0;
    int sceneProvider_ = 0;

    mutable std::mutex queueMutex_;
    std::condition_variable_any queueReady_;
    std::deque<std::function<void()>> queue_;
    int running_ = 0;               // jobs the worker holds now (under queueMutex_)
    std::condition_variable idle_;  // the queue is empty and no job runs
    std::jthread worker_;
};

}  // namespace eng
