/*
 * Serves asset references from a built-in bundle first and then from named bundles, which stay
 * open until closed. Resolving is synchronous, while submitted jobs run on one worker thread and
 * their requests complete later in completeReady(), a system of the player. The queue and the
 * running count are shared with the worker under queueMutex_; the request list is not locked and
 * belongs to the thread that submits and completes. Sprites of an atlas that is not open may be
 * handed out as placeholders and filled in when the atlas arrives.
 */
#include "engine/assets/service.h"

#include <fstream>

#include "engine/assets/atlas_requests.h"
#include "engine/assets/paths.h"
#include "engine/core/files/safe_path.h"
#include "engine/core/log.h"
#include "engine/core/player.h"

namespace eng {

namespace {
constexpr std::uint64_t kHeaderSize = 512;

bool zipAt(std::ifstream& in, std::uint64_t offset) {
    char sig[4] = {};
    // An earlier read past the end of a short file leaves the stream failed, and seeking would
    // then fail too. Clearing first makes each probe independent.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    // These four bytes are the signature of a zip local file header.
    return in.read(sig, 4) && sig[0] == 'P' && sig[1] == 'K' && sig[2] == 3 && sig[3] == 4;
}
}  // namespace

Assets& Assets::install(Player& player, AssetsOptions options) {
    return player.set<Assets>(std::make_shared<Assets>(player, std::move(options)));
}

Assets::Assets(Player& player, AssetsOptions options)
    : player_(player), options_(std::move(options)) {
    auto content = player.app().contentPath();
    if (options_.bundleRoot.empty()) options_.bundleRoot = content / "Android" / options_.game;
    if (options_.builtin.empty())
        options_.builtin = content / ("builtin" + std::string(paths::kBundleExtension));
    // The default locator maps a name to a file below bundleRoot and refuses names that would
    // leave that folder.
    locator_ = [this](const std::string& name, std::string& error) -> std::shared_ptr<Bundle> {
        if (!staysInside(name)) {
            error = "bundle name leaves the bundle folder: " + name;
            return nullptr;
        }
        return openFileBundle(options_.bundleRoot / name, error);
    };
    system_ = player.addSystem(
        Phase::Events, [this] { completeReady(); }, -1000);
    player.setAssetResolver(
        [this](const std::string& path, std::string_view kind) { return resolve(path, kind); });
    sceneProvider_ =
        scenes().addProvider([this](const std::string& name) -> std::shared_ptr<SceneAsset> {
            // Bundles already open are searched first, by the full scene name. Only when none has
            // it is the scene's own bundle opened, where the level goes by its last path
            // component.
            std::string error;
            for (auto& [n, b] : open_)
                if (b->find(name, SceneAsset::kKind)) return b->loadScene(name, &error);
            auto b = open(paths::sceneBundle(name), error);
            return b ? b->loadScene(paths::lastComponent(name), &error) : nullptr;
        });
    worker_ = std::jthread([this](std::stop_token stop) { work(stop); });
}

// The worker is joined before the hooks are removed and the members go away, because its jobs may
// still use them. Jobs already queued are run first, so destruction can take as long as they do,
// but their completion callbacks are not called from here.
Assets::~Assets() {
    worker_.request_stop();
    queueReady_.notify_all();
    if (worker_.joinable()) worker_.join();
    player_.removeSystem(system_);
    player_.setAssetResolver(nullptr);
    scenes().removeProvider(sceneProvider_);
}

std::shared_ptr<Bundle> Assets::openFileBundle(const std::filesystem::path& file,
                                               std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "bundle file not found: " + file.string();
        return nullptr;
    }
    // Data starting with the zip signature is opened at offset 0, and data with the signature
    // after 512 bytes at 512. When neither matches, offset 0 is passed on and Bundle::openFile
    // decides.
    std::uint64_t offset = zipAt(in, 0) ? 0 : zipAt(in, kHeaderSize) ? kHeaderSize : 0;
    return Bundle::openFile(file, offset, error);
}

// Returns the same bundle for repeated calls with one name. Failures are not remembered, so a
// later call asks the locator again.
std::shared_ptr<Bundle> Assets::open(const std::string& name, std::string& error) {
    if (auto it = open_.find(name); it != open_.end()) return it->second;
    auto b = locator_ ? locator_(name, error) : nullptr;
    if (b) open_[name] = b;
    return b;
}

void Assets::add(const std::string& name, std::shared_ptr<Bundle> bundle) {
    open_[name] = std::move(bundle);
}

std::shared_ptr<Bundle> Assets::find(const std::string& name) const {
    auto it = open_.find(name);
    return it == open_.end() ? nullptr : it->second;
}

void Assets::close(const std::string& name, bool unloadLoadedObjects) {
    auto it = open_.find(name);
    if (it == open_.end()) return;
    // Unloading comes before the erase, which drops this map's reference; other holders of the
    // pointer keep the bundle object itself alive.
    it->second->unload(unloadLoadedObjects);
    open_.erase(it);
}

void Assets::closeAll(bool unloadLoadedObjects) {
    for (auto& [n, b] : open_) b->unload(unloadLoadedObjects);
    open_.clear();
    // The cached sprites hold references to their textures, so they are dropped together with the
    // bundles.
    textureSprites_.clear();
}

std::vector<std::string> Assets::openNames() const {
    std::vector<std::string> out;
    for (auto& [n, b] : open_) out.push_back(n);
    return out;
}

std::shared_ptr<Asset> Assets::builtin(const std::string& path, std::string_view kind) {
    if (!builtinTried_) {
        // Set before the attempt, so a missing or broken file is tried once and not on every
        // lookup. A missing file is not logged, as built-in resources are optional.
        builtinTried_ = true;
        std::string error;
        if (std::filesystem::exists(options_.builtin))
            builtin_ = Bundle::openFile(options_.builtin, 0, error);
        if (!error.empty()) log::error("built-in resources: ", error);
    }
    // Checking first lets a path that is not built in fall through to the bundles without an
    // error.
    if (!builtin_ || !builtin_->find(path, kind)) return nullptr;
    return builtin_->load(path, kind);
}

std::shared_ptr<Asset> Assets::resolve(const std::string& path, std::string_view kind,
                                       std::string* errorOut) {
    std::string local;
    std::string& error = errorOut ? *errorOut : local;
    if (auto b = builtin(path, kind)) return b;
    auto where = paths::locate(path, kind);
    if (!where) {
        error = "not a " + std::string(kind) + " reference: '" + path + "'";
        log::error(error);
        return nullptr;
    }
    if (kind == Sprite::kKind && where->loadKind == SpriteAtlas::kKind) {
        // Cuts the tag out between the first "/" and the "#": in "UIAtlas/Common#ok" these are at
        // 7 and 14, so six characters from 8 give "Common". locate() gives a sprite the atlas kind
        // only for this form, so both marks are present.
        const auto slash = path.find('/'), hash = path.find('#');
        // A returned value ends the lookup even when it holds a null pointer, which means a
        // failure already logged. Only nullopt goes on to the bundle.
        if (auto late = lateAtlasSprite(path.substr(slash + 1, hash - slash - 1), *where))
            return *late;
    }
    auto bundle = open(where->bundle, error);
    std::shared_ptr<Asset> found;
    if (bundle) {
        if (where->loadKind == SpriteAtlas::kKind) {
            if (auto atlas = bundle->load<SpriteAtlas>(where->asset, &error)) {
                found = atlas->getSprite(where->sprite);
                if (!found)
                    error = "atlas " + atlas->tag + " has no sprite '" + where->sprite + "'";
            }
        } else if (kind == Sprite::kKind && where->loadKind == Texture::kKind) {
            // One whole-texture sprite is kept per path, so repeated requests share the same
            // object until closeAll().
            auto& cached = textureSprites_[path];
            if (!cached) {
                if (auto t = bundle->load<Texture>(where->asset, &error)) {
                    cached = std::make_shared<Sprite>();
                    cached->name = t->name;
                    cached->texture = t;
                    // The sprite covers the full texture: one of 256 by 128 gets the rectangle 0,
                    // 0, 256, 128.
                    cached->rect = {0, 0, static_cast<float>(t->width),
                                    static_cast<float>(t->height)};
                    cached->pivot = {0, 0};
                }
            }
            found = cached;
            // Removes the empty entry that the lookup above created when the texture could not be
            // loaded.
            if (!found) textureSprites_.erase(path);
        } else {
            found = bundle->load(where->asset, where->loadKind, &error);
        }
    }
    if (!found) log::error("asset not found: ", path, " (", kind, "): ", error);
    return found;
}

// Nullopt leaves the sprite to the normal bundle path. Otherwise the result is the real sprite, a
// placeholder to be filled later, or null after a failure.
std::optional<std::shared_ptr<Asset>> Assets::lateAtlasSprite(const std::string& tag,
                                                              const paths::Location& where) {
    if (find(where.bundle)) return std::nullopt;  // open here: read from it
    auto* hub = player_.get<AtlasRequests>();
    if (!hub || !hub->heard()) return std::nullopt;
    auto fromAtlas = [&](const SpriteAtlas& atlas) -> std::shared_ptr<Asset> {
        auto sprite = atlas.getSprite(where.sprite);
        if (!sprite)
            log::error("asset not found: UIAtlas/", tag, "#", where.sprite, " (sprite): atlas ",
                       tag, " has no sprite '", where.sprite, "'");
        return sprite;
    };
    // Only a weak reference is kept, so an atlas nobody uses any more can go; the tag is then
    // requested again.
    if (auto atlas = answeredAtlases_[tag].lock()) return fromAtlas(*atlas);

    auto waiting = std::make_shared<Sprite>();
    waiting->name = where.sprite;
    waiting->atlasTag = tag;
    // Only the first sprite waiting for a tag sends a request. Three sprites of "Common" asked for
    // before the answer make one request and three placeholders.
    auto [it, first] = awaitingAtlas_.try_emplace(tag);
    // The placeholder must be listed before the request goes out, because the hub may answer
    // inside request().
    it->second.push_back(waiting);
    if (first) {
        std::weak_ptr<int> alive = alive_;
        hub->request(tag, [this, alive, tag, where](std::shared_ptr<SpriteAtlas> atlas) {
            // The weak token keeps a late answer from reaching an Assets object that has been
            // destroyed.
            if (alive.lock()) atlasArrived(tag, where, std::move(atlas));
        });
    }
    // Answered at once: the atlas's own sprite.
    if (auto atlas = answeredAtlases_[tag].lock()) return fromAtlas(*atlas);
    if (!awaitingAtlas_.contains(tag)) return std::shared_ptr<Asset>();  // failed, logged
    return std::shared_ptr<Asset>(waiting);
}

void Assets::atlasArrived(const std::string& tag, const paths::Location& where,
                          std::shared_ptr<SpriteAtlas> atlas) {
    // A null answer falls back to the atlas's own bundle. If that fails as well, the waiting list
    // is dropped, so a later reference can request the tag again.
    if (!atlas) {
        std::string error;
        if (auto b = open(where.bundle, error)) atlas = b->load<SpriteAtlas>(where.asset, &error);
        if (!atlas) {
            log::error("asset not found: UIAtlas/", tag, " (atlas): ", error);
            awaitingAtlas_.erase(tag);
            return;
        }
    }
    answeredAtlases_[tag] = atlas;
    // Takes the whole list out of the map before filling it, so the tag no longer counts as
    // awaited.
    auto node = awaitingAtlas_.extract(tag);
    if (node.empty()) return;
    for (auto& waiting : node.mapped()) {
        auto sprite = atlas->getSprite(waiting->name);
        if (!sprite) {
            log::error("asset not found: UIAtlas/", tag, "#", waiting->name, " (sprite): atlas ",
                       tag, " has no sprite '", waiting->name, "'");
            continue;
        }
        // The fields are copied into the existing placeholder rather than replacing it, so whoever
        // already holds the pointer sees the finished sprite.
        waiting->texture = sprite->texture;
        waiting->rect = sprite->rect;
        waiting->pivot = sprite->pivot;
        waiting->border = sprite->border;
        waiting->pixelsPerUnit = sprite->pixelsPerUnit;
    }
}

void Assets::submit(std::shared_ptr<AssetRequest> request, std::function<void()> job) {
    // The list keeps the request alive while its job is queued or running, so it is stored before
    // the worker can see the job.
    requests_.push_back(std::move(request));
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back(std::move(job));
    }
    queueReady_.notify_one();
}

// Runs job on the worker and done later from completeReady(). What job captures must be fit for
// use on another thread.
void Assets::run(std::function<void()> job, std::function<void()> done) {
    auto request = std::make_shared<AssetRequest>();
    request->onCompleted([done = std::move(done)](AssetRequest&) { done(); });
    AssetRequest* r = request.get();
    // A raw pointer is enough here: requests_ holds the request until it is ready, which happens
    // only through setResult() after job has returned.
    submit(std::move(request), [r, job = std::move(job)] {
        job();
        r->setResult({}, {});
    });
}

std::size_t Assets::pending() const {
    // Also counts requests whose work is finished but whose completion has not run yet.
    return requests_.size();
}

void Assets::completeReady() {
    // Headless frames last no real time: a load finishes by the next frame, as it would on a
    // device whose frames are longer than its reads, and a given seed replays frame for frame.
    if (player_.options().headless) {
        std::unique_lock lock(queueMutex_);
        idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
    }
    // Completion callbacks may start new loads; they join the next pass.
    auto ready =
        std::partition(requests_.begin(), requests_.end(), [](auto& r) { return !r->ready(); });
    std::vector<std::shared_ptr<AssetRequest>> done(ready, requests_.end());
    // Ready requests leave the list before any callback runs, since a callback that submits would
    // otherwise change the list during the loop. With five requests and two ready, pending() is
    // already 3 at the first callback.
    requests_.erase(ready, requests_.end());
    for (auto& r : done) r->complete();
}

void Assets::work(std::stop_token stop) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(queueMutex_);
            // After a stop request the wait still returns true while jobs remain, so the worker
            // empties the queue before it exits.
            if (!queueReady_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            // Counted under the same lock as the removal; otherwise the headless wait could see an
            // empty queue and nothing running while this job had yet to start.
            ++running_;
        }
        // Runs without the lock, so other threads can submit during a long job.
        job();
        std::lock_guard lock(queueMutex_);
        if (--running_ == 0 && queue_.empty()) idle_.notify_all();
    }
}

}  // namespace eng
