// Content bundles: one zip container holding an ordered index of named, typed assets. The first
// asset of the index is the bundle's main asset.
//
//   std::string error;
//   auto bundle = eng::Bundle::openFile(root / "uiatlas/common.spriteatlas.bundle", 512, error);
//   if (!bundle) eng::log::error(error);                   // truncated, not a container, ...
//   auto atlas = bundle->load<eng::SpriteAtlas>("Common");  // null when missing or another kind
//   auto req = bundle->loadAsync("Common", eng::SpriteAtlas::kKind);
//   co_await eng::wait::op(req);                             // done on the main thread
//   bundle->unload(true);                                    // and release what it loaded
//
// Container layout: the zip entry "index.json" = {"format": 1, "bundle": name, "assets":
// [{"name", "kind", "entry", "meta"}...]}; each asset's bytes are the zip entry "entry" (none for
// sprites that live in an atlas of the same bundle). Decoding by kind: texture = PNG; atlas =
// JSON {"tag", "pages": [texture asset names], "sprites": [{"name", "page", "rect" (x, y, w, h
// from the bottom-left), "pivot", "border", "ppu"}]}; sprite = meta {"atlas"} (or JSON {"texture",
// "rect", "pivot", "border", "ppu"}); font = TrueType bytes, meta {"size", "face"}; audio = WAV
// or OGG bytes, meta {"length", "frequency", "channels"}; text = bytes; material = JSON {"effect",
// "keywords", "floats", "vectors", "colors", "textures" (texture asset names)}; template and
// scene = their JSON; animation = JSON; manifest = JSON {"bundles", "dependencies", "variants"}.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/types.h"
#include "engine/core/routine.h"
#include "engine/core/scenes.h"
#include "engine/core/template.h"

struct zip;
struct zip_source;

namespace eng {

class Bundle;

struct BundleIndexEntry {
    std::string name;
    std::string kind;
    std::string entry;  // zip entry holding the bytes; empty for atlas sprites
    nlohmann::json meta = nlohmann::json::object();
};

// An asynchronous asset load. Progress moves on a worker thread; completion (isDone, the
// result, the callbacks) happens on the main thread in the frame loop.
class AssetRequest : public AsyncOp {
public:
    bool isDone() const override { return done_; }
    float progress() const override { return done_ ? 1.f : progress_.load(); }
    bool failed() const { return done_ && !error_.empty(); }
    const std::string& error() const { return error_; }
    // The asset asked for (the main asset for a load of all).
    std::shared_ptr<Asset> asset() const { return assets_.empty() ? nullptr : assets_.front(); }
    template <class T>
    std::shared_ptr<T> get() const {
        auto a = asset();
        return a && a->kind() == T::kKind ? std::static_pointer_cast<T>(a) : nullptr;
    }
    const std::vector<std::shared_ptr<Asset>>& assets() const { return assets_; }
    // Runs on the main thread once done (at once when already done).
    void onCompleted(std::function<void(AssetRequest&)> callback);

private:
    friend class Bundle;
    friend class Assets;
    // Worker side: the result waits until the main thread completes the request.
    void setResult(std::vector<std::shared_ptr<Asset>> assets, std::string error);
    bool ready() const { return ready_.load(); }
    void complete();

    std::atomic<float> progress_{0};
    std::atomic<bool> ready_{false};
    std::mutex mutex_;
    std::vector<std::shared_ptr<Asset>> pendingAssets_;
    std::string pendingError_;
    bool done_ = false;
    std::vector<std::shared_ptr<Asset>> assets_;
    std::string error_;
    std::vector<std::function<void(AssetRequest&)>> callbacks_;
};

class Bundle : public std::enable_shared_from_this<Bundle> {
public:
    // The container begins offset bytes into the file (512 behind an enciphered header).
    static std::shared_ptr<Bundle> openFile(const std::filesystem::path& path, std::uint64_t offset,
                                            std::string& error);
    // A file its caller opened and checked: entries are read from this same open file as they
    // are loaded (a file put over the path afterwards is not read), and its bytes are not held.
    using OpenFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
    static std::shared_ptr<Bundle> openChecked(OpenFile file, std::uint64_t offset,
                                               const std::filesystem::path& path,
                                               std::string& error);
    // A copy of the bytes.
    static std::shared_ptr<Bundle> openMemory(std::span<const std::uint8_t> bytes,
                                              std::string& error);
    // Bytes handed over (a download, a deciphered file).
    static std::shared_ptr<Bundle> openBytes(std::vector<std::uint8_t> bytes, std::string& error);
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    // The bundle name the packer wrote; where it came from, for messages.
    const std::string& name() const { return name_; }
    const std::string& origin() const { return origin_; }

    const std::vector<BundleIndexEntry>& index() const { return index_; }
    std::vector<std::string> assetNames() const;
    const std::string& mainAssetName() const;
    // Empty kind: any kind.
    const BundleIndexEntry* find(std::string_view name, std::string_view kind = {}) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    // Scene assets held in this bundle.
    std::vector<std::string> sceneNames() const;

    // Loads (decodes once, then shares) the asset of that name and kind. Null with error set
    // when the asset is missing, of another kind, or its bytes do not decode.
    std::shared_ptr<Asset> load(std::string_view name, std::string_view kind,
                                std::string* error = nullptr);
    template <class T>
    std::shared_ptr<T> load(std::string_view name, std::string* error = nullptr) {
        return std::static_pointer_cast<T>(load(name, T::kKind, error));
    }
    std::shared_ptr<Asset> loadMain(std::string* error = nullptr);
    // Every asset in index order; stops at the first failure.
    std::vector<std::shared_ptr<Asset>> loadAll(std::string* error = nullptr);
    std::shared_ptr<SceneAsset> loadScene(std::string_view name, std::string* error = nullptr);

    // Decodes on the asset worker of the current player (at once when there is none).
    std::shared_ptr<AssetRequest> loadAsync(std::string_view name, std::string_view kind);
    std::shared_ptr<AssetRequest> loadAllAsync();

    // Raw bytes of a zip entry.
    std::optional<std::vector<std::uint8_t>> read(std::string_view entry, std::string& error);

    // Closes the container. With unloadLoadedObjects the assets it gave out are emptied too
    // (pixels, bytes, data), as a maintainer would expect of "unload with objects".
    void unload(bool unloadLoadedObjects);
    bool isUnloaded() const;

private:
    Bundle() = default;
    static std::shared_ptr<Bundle> open(std::shared_ptr<Bundle> bundle, zip_source* source,
                                        std::string& error);
    std::shared_ptr<Asset> decode(const BundleIndexEntry& entry, std::string& error);
    std::shared_ptr<Asset> decodeSharedFont(const BundleIndexEntry& entry, std::string& error);
    // The checksum and size the container knows an entry's bytes by.
    std::optional<std::pair<std::uint32_t, std::uint64_t>> identity(std::string_view entry);
    static void dispatch(const std::shared_ptr<AssetRequest>& request, std::function<void()> job);

    std::string name_;
    std::string origin_;
    std::vector<BundleIndexEntry> index_;
    std::vector<std::uint8_t> bytes_;  // backing store of memory bundles
    mutable std::mutex mutex_;         // the zip handle and the cache
    zip* archive_ = nullptr;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> loaded_;  // key: kind + ":" + name
};

// The bytes of a font as one buffer for every holder of the same bytes: a font file read
// from disk and a bundle's copy of the same font are held once.
SharedBytes shareFontBytes(std::vector<std::uint8_t> bytes);

}  // namespace eng
