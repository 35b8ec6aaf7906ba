/*
 * Finds, downloads, opens and loads packaged assets, reporting through operations that finish once
 * and then run their callbacks. A package must be initialized with a manifest before a location
 * resolves; loading then goes from location to manifest entry, to bundle file, to open bundle, to
 * a handle that keeps the bundle alive. In host mode an update runs in steps: fetch the version,
 * prepare its manifest, download the missing bundles, then make the manifest active. Results that
 * are known early are held back to the current player's next Events phase, so callers can attach
 * callbacks first. The package registry and the host transport are process-wide.
 */
#include "engine/assets/package.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scenes.h"
#include "engine/core/template.h"

namespace eng::pkg {
namespace {

// Work queued for the next frame's Events phase of the current player.
class Later {
public:
    explicit Later(Player& player) : player_(player) {
        system_ = player.addSystem(Phase::Events, [this] { pump(); });
    }
    // The system's callback captures this, so it has to be removed before the queue goes away.
    ~Later() { player_.removeSystem(system_); }
    // Without a current player there is no frame to wait for, so fn runs before post returns.
    // Otherwise the queue is created on first use and stored in the player, tying its lifetime to
    // that player.
    static void post(std::function<void()> fn) {
        if (!Player::hasCurrent()) {
            fn();
            return;
        }
        Player& p = Player::current();
        Later* l = p.get<Later>();
        if (!l) l = &p.set(std::make_shared<Later>(p));
        l->queue_.push_back(std::move(fn));
    }

private:
    void pump() {
        // The queue is moved out before anything runs: a function that posts again adds to queue_
        // without disturbing this loop, and its work waits for the next pump.
        auto now = std::move(queue_);
        queue_.clear();
        for (auto& fn : now) fn();
    }
    Player& player_;
    int system_ = 0;
    std::vector<std::function<void()>> queue_;
};

struct SystemState {
    bool initialized = false;
    std::int64_t slice = 30;
    std::map<std::string, std::shared_ptr<Package>> packages;
    // Not owning: it points at a package kept alive elsewhere, normally by the map above.
    Package* defaultPackage = nullptr;
    std::function<std::shared_ptr<Package>(const std::string&)> factory;
};

// Built on first use, so it is ready even for calls made during static initialisation.
SystemState& state() {
    static SystemState s;
    return s;
}

// Returns the whole file as bytes, or nothing with error set. The size is checked first so that an
// oversized file is refused before it is read into memory.
std::optional<std::string> readText(const std::filesystem::path& file, std::size_t limit,
                                    std::string& error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    if (size > limit) {
        error = file.string() + " is larger than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    // A file that could not be opened has its fail bit set without end-of-file, and ends up here.
    if (!in && !in.eof()) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    return s.str();
}

// Gives the caller an operation rather than null even when the work cannot start, so errors arrive
// by the same route as results.
std::shared_ptr<Operation> failed(std::string error) {
    auto op = std::make_shared<Operation>();
    finishNextFrame(op, false, std::move(error));
    return op;
}

}  // namespace

void finishNextFrame(std::shared_ptr<Operation> op, bool ok, std::string error) {
    // The closure shares ownership of op, so the operation still finishes if the caller has
    // dropped it.
    Later::post([op, ok, error = std::move(error)]() mutable { op->finish(ok, std::move(error)); });
}

// A callback added after completion runs at once, inside this call; an earlier one waits for
// finish. Either way it runs once.
void Operation::onCompleted(std::function<void(Operation&)> callback) {
    if (!callback) return;
    if (isDone())
        callback(*this);
    else
        callbacks_.push_back(std::move(callback));
}

// Only the first call counts; later ones change neither the status nor the error.
void Operation::finish(bool ok, std::string error) {
    if (isDone()) return;
    status_ = ok ? OperationStatus::Succeed : OperationStatus::Failed;
    error_ = std::move(error);
    progress_ = 1;
    // Status, error and progress are already set and the list is moved out, so a callback may
    // inspect the operation or call onCompleted again without touching the list being walked.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& c : callbacks) c(*this);
}

// Only a template can be instantiated; any other asset, or none, gives an empty reference.
Ref<Object> AssetHandle::instantiateSync(Object* parent) const {
    auto t = std::dynamic_pointer_cast<TemplateAsset>(assetObject());
    if (!t) return {};
    return instantiate(*t, parent);
}

// Gives up this handle's references only. The bundle stays open while the package or another
// handle still holds it.
void AssetHandle::release() {
    if (released_) return;
    released_ = true;
    assets_.clear();
    bundle_.reset();
    request_.reset();
}

// ---- Downloader ----

Downloader::Downloader(std::vector<File> files, int maxConcurrent, int retry, double timeout,
                       std::shared_ptr<HostTransport> transport)
    : files_(std::move(files)),
      maxConcurrent_(maxConcurrent < 1 ? 1 : maxConcurrent),
      retry_(retry < 0 ? 0 : retry),
      timeout_(timeout),
      transport_(std::move(transport)) {}

std::int64_t Downloader::totalDownloadBytes() const {
    std::int64_t n = 0;
    for (const auto& f : files_) n += static_cast<std::int64_t>(f.size);
    return n;
}

// Starts once; repeated calls do nothing. An empty list succeeds immediately, even without a
// transport, so callbacks should be set before this call.
void Downloader::beginDownload() {
    if (started_) return;
    started_ = true;
    if (files_.empty()) return done(true, {});
    if (!transport_ || !transport_->download) return done(false, "no host transport");
    next();
}

// Fills the free slots in list order. With 5 files and a limit of 2, files 0 and 1 start here and
// each completed file lets the next one in. After a failure nothing new starts.
void Downloader::next() {
    while (!failed_ && running_ < maxConcurrent_ && nextFile_ < files_.size()) {
        // The index and the running count advance before fetch, because a transport that answers
        // immediately re-enters next() from inside this loop.
        std::size_t i = nextFile_++;
        ++running_;
        if (OnStartDownloadFileCallback)
            OnStartDownloadFileCallback(files_[i].name, static_cast<std::int64_t>(files_[i].size));
        fetch(i, retry_, false);
    }
}

// Each retry switches between the main and the fallback address: with retry = 2 the order is main,
// fallback, main. That makes retry + 1 attempts per file at most.
void Downloader::fetch(std::size_t index, int triesLeft, bool fallback) {
    const File& f = files_[index];
    std::error_code ec;
    std::filesystem::create_directories(f.target.parent_path(), ec);
    // Keeps the downloader alive until the transport answers, and requires it to be owned by a
    // shared_ptr, as the ones from createResourceDownloader are.
    auto self = std::static_pointer_cast<Downloader>(shared_from_this());
    transport_->download(
        fallback ? f.fallbackUrl : f.url, f.target, timeout_,
        [self, index, triesLeft, fallback](bool ok, std::string error) {
            // Once one file has failed the whole operation is over, and answers from transfers
            // still in flight are dropped.
            if (self->isDone()) return;
            // A retry keeps its slot: running_ goes down only when the file has succeeded or run
            // out of tries.
            if (!ok && triesLeft > 0) return self->fetch(index, triesLeft - 1, !fallback);
            --self->running_;
            if (!ok) {
                self->failed_ = true;
                return self->done(false, self->files_[index].name + ": " + error);
            }
            ++self->finished_;
            self->bytesDone_ += static_cast<std::int64_t>(self->files_[index].size);
            // Progress counts files, not bytes: 3 of 4 finished gives 0.75 whatever their sizes.
            self->setProgress(static_cast<float>(self->finished_) /
                              static_cast<float>(self->files_.size()));
            if (self->OnDownloadProgressCallback)
                self->OnDownloadProgressCallback(self->totalDownloadCount(), self->finished_,
                                                 self->totalDownloadBytes(), self->bytesDone_);
            // Tested after the progress callback, so the last file is reported before the download
            // is declared over.
            if (self->finished_ == self->totalDownloadCount()) return self->done(true, {});
            self->next();
        });
}

// The early return keeps OnDownloadOverCallback to one call. Callbacks added with onCompleted run
// before it, from within finish.
void Downloader::done(bool ok, std::string error) {
    if (isDone()) return;
    if (!ok) eng::log::warning("package download failed: ", error);
    finish(ok, std::move(error));
    if (OnDownloadOverCallback) OnDownloadOverCallback(ok);
}

// ---- Package ----

std::shared_ptr<HostTransport>& Package::transport() {
    // One transport serves all packages. A downloader takes its own shared pointer when created,
    // so replacing the transport later does not affect it.
    static std::shared_ptr<HostTransport> t;
    return t;
}

void Package::setHostTransport(std::shared_ptr<HostTransport> t) {
    transport() = std::move(t);
}

std::filesystem::path Package::cacheRoot() const {
    // Without a player the base is empty and the cache path becomes relative to the working
    // directory.
    std::filesystem::path base =
        Player::hasCurrent() ? Player::current().options().persistentDir : std::filesystem::path();
    return base / "ResPackage" / name_;
}

// Picks the manifest file by play mode, then reads, parses and checks it. Failures come back as a
// failed operation, not as an exception or null.
std::shared_ptr<Operation> Package::initialize(InitializeParameters params) {
    params_ = std::move(params);
    std::filesystem::path file;
    switch (params_.mode) {
        case PlayMode::EditorSimulate:
            file = params_.simulateManifestPath;
            break;
        case PlayMode::Offline:
        case PlayMode::Host:
            file = params_.buildinRoot / (name_ + ".manifest");
            break;
        default:
            return failed("play mode " + std::to_string(static_cast<int>(params_.mode)) +
                          " is not supported");
    }
    // Host mode prefers the manifest a patch saved last.
    if (params_.mode == PlayMode::Host) {
        std::filesystem::path saved = cacheRoot() / (name_ + ".manifest");
        if (std::filesystem::exists(saved)) file = saved;
    }
    std::string error;
    auto text = readText(file, PackageManifest::kMaxBytes, error);
    if (!text) return failed(error);
    auto manifest = PackageManifest::parse(*text, error);
    if (!manifest) return failed(file.string() + ": " + error);
    // A manifest for a different package is refused, since name_ also determines the cache folder
    // and the file names.
    if (manifest->package != name_)
        return failed(file.string() + ": manifest of package '" + manifest->package + "'");
    // Assigned only after every check has passed, so a failed call leaves any earlier manifest in
    // place.
    manifest_ = std::move(*manifest);
    auto op = std::make_shared<Operation>();
    finishNextFrame(op, true);
    return op;
}

// Host mode looks in the cache first, then among the shipped files, and returns nothing if neither
// has the bundle. The other modes return a path without checking that it exists, leaving the error
// to the opening step.
std::optional<std::filesystem::path> Package::locate(const PackageBundle& bundle) const {
    std::filesystem::path cached = cacheRoot() / bundle.file;
    if (params_.mode == PlayMode::Host && std::filesystem::exists(cached)) return cached;
    std::filesystem::path root = params_.mode == PlayMode::EditorSimulate
                                     ? params_.simulateManifestPath.parent_path()
                                     : params_.buildinRoot;
    if (params_.mode == PlayMode::Host && !shippedInside(bundle)) return std::nullopt;
    return root / bundle.file;
}

bool Package::shippedInside(const PackageBundle& bundle) const {
    // The query service's word, for a file that is really there.
    std::error_code ec;
    // Without a query service nothing counts as shipped, so in host mode such bundles have to be
    // in the cache or be downloaded. The disk is looked at only after the service says yes.
    return params_.buildinQuery &&
           params_.buildinQuery->queryStreamingAssets(name_, bundle.file, bundle.name) &&
           std::filesystem::is_regular_file(params_.buildinRoot / bundle.file, ec);
}

// Returns the already open bundle where there is one, otherwise locates, deciphers if needed, and
// opens it. Null comes with error set.
std::shared_ptr<Bundle> Package::openBundle(const PackageBundle& pb, std::string& error) {
    if (auto it = open_.find(pb.name); it != open_.end()) return it->second;
    // open_ owns bundles while held_ only watches them. After unloadUnusedAssets has emptied
    // open_, a bundle still used by a handle is found here instead of being opened a second time.
    if (auto it = held_.find(pb.name); it != held_.end())
        if (auto b = it->second.lock()) return b;
    auto file = locate(pb);
    if (!file) {
        error = "bundle '" + pb.name + "' is not on the device";
        return nullptr;
    }
    DecryptFileInfo info{pb.name, *file};
    std::shared_ptr<Bundle> bundle;
    const bool simulated = params_.mode == PlayMode::EditorSimulate;
    // Simulated bundles are opened as plain files whatever method the manifest names, so that mode
    // needs no decryption service.
    LoadMethod method = simulated ? LoadMethod::Normal : pb.method;
    if (method != LoadMethod::Normal && !params_.decryption) {
        error = "bundle '" + pb.name + "' needs a decryption service";
        return nullptr;
    }
    switch (method) {
        case LoadMethod::Normal:
            bundle = Bundle::openFile(*file, 0, error);
            break;
        case LoadMethod::FileOffset:
            bundle = Bundle::openFile(*file, params_.decryption->loadFromFileOffset(info), error);
            break;
        case LoadMethod::Memory: {
            auto bytes = params_.decryption->loadFromMemory(info);
            if (!bytes) {
                error = "bundle '" + pb.name + "' does not decipher";
                return nullptr;
            }
            bundle = Bundle::openBytes(std::move(*bytes), error);
            break;
        }
        case LoadMethod::Stream: {
            auto stream = params_.decryption->loadFromStream(info);
            if (!stream) {
                error = "bundle '" + pb.name + "' cannot be opened as a stream";
                return nullptr;
            }
            std::size_t chunk = params_.decryption->getManagedReadBufferSize();
            if (chunk == 0) chunk = 1024;
            std::vector<std::uint8_t> bytes;
            // Reads until a read returns 0, growing the buffer by one chunk and cutting it back to
            // what arrived. With chunks of 1024, a 1500-byte stream might yield 1024, 476 and then
            // 0; shorter reads work as well.
            for (;;) {
                std::size_t at = bytes.size();
                bytes.resize(at + chunk);
                std::size_t n = stream->read(bytes.data(), at, chunk);
                bytes.resize(at + n);
                if (n == 0) break;
            }
            bundle = Bundle::openBytes(std::move(bytes), error);
            break;
        }
    }
    if (!bundle) {
        error = "bundle '" + pb.name + "': " + error;
        return nullptr;
    }
    held_[pb.name] = bundle;
    open_[pb.name] = bundle;
    return bundle;
}

// The open bundle of the asset at location and the asset's name in it; null with error.
std::shared_ptr<Bundle> Package::openAsset(const std::string& location, std::string& assetName,
                                           std::string& error) {
    const PackageAsset* a = manifest_ ? manifest_->asset(location) : nullptr;
    if (!a) {
        error = "no asset at '" + location + "'";
        return nullptr;
    }
    auto bundle = openBundle(*manifest_->bundle(a->bundle), error);
    // An entry with no asset name of its own stands for the bundle's main asset.
    if (bundle) assetName = a->asset.empty() ? bundle->mainAssetName() : a->asset;
    return bundle;
}

// A missing asset or bundle fails on the next frame; otherwise the handle finishes when the
// bundle's request completes. Opening the bundle itself happens within this call.
std::shared_ptr<AssetHandle> Package::loadAssetAsync(const std::string& location,
                                                     std::string_view kind) {
    auto h = std::make_shared<AssetHandle>();
    std::string name, error;
    auto bundle = openAsset(location, name, error);
    if (!bundle) {
        finishNextFrame(h, false, error);
        return h;
    }
    h->bundle_ = bundle;
    h->request_ = bundle->loadAsync(name, kind);
    // The handle owns the request, so a strong reference in the request's callback would form a
    // cycle. If the caller drops the handle first, the result is ignored.
    std::weak_ptr<AssetHandle> weak = h;
    h->request_->onCompleted([weak](AssetRequest& r) {
        auto self = weak.lock();
        if (!self) return;
        if (r.failed()) return self->finish(false, r.error());
        self->assets_ = r.assets();
        // A request that succeeds but yields no asset is still a failure for the handle.
        self->finish(self->assetObject() != nullptr, self->assetObject() ? "" : "no asset");
    });
    return h;
}

// The handle is finished before it is returned, so a callback added afterwards runs immediately.
std::shared_ptr<AssetHandle> Package::loadAssetSync(const std::string& location,
                                                    std::string_view kind) {
    auto h = std::make_shared<AssetHandle>();
    std::string name, error;
    auto bundle = openAsset(location, name, error);
    if (!bundle) {
        h->finish(false, error);
        return h;
    }
    h->bundle_ = bundle;
    auto asset = bundle->load(name, kind, &error);
    if (asset) h->assets_.push_back(asset);
    h->finish(asset != nullptr, error);
    return h;
}

// Tries location as an asset, taking the bundle that contains it, and then as a bundle in its own
// right. Unlike loadAssetAsync, an empty result without an error counts as success.
std::shared_ptr<AssetHandle> Package::loadAllAssetsAsync(const std::string& location) {
    auto h = std::make_shared<AssetHandle>();
    const PackageAsset* a = manifest_ ? manifest_->asset(location) : nullptr;
    const PackageBundle* b = a ? manifest_->bundle(a->bundle) : nullptr;
    if (!b && manifest_) b = manifest_->bundle(location);
    if (!b) {
        finishNextFrame(h, false, "no bundle at '" + location + "'");
        return h;
    }
    std::string error;
    auto bundle = openBundle(*b, error);
    if (!bundle) {
        finishNextFrame(h, false, error);
        return h;
    }
    h->bundle_ = bundle;
    h->request_ = bundle->loadAllAsync();
    std::weak_ptr<AssetHandle> weak = h;
    h->request_->onCompleted([weak](AssetRequest& r) {
        auto self = weak.lock();
        if (!self) return;
        self->assets_ = r.assets();
        self->finish(!r.failed(), r.error());
    });
    return h;
}

std::shared_ptr<SceneHandle> Package::loadSceneAsync(const std::string& location, bool additive,
                                                     int) {
    auto h = std::make_shared<SceneHandle>();
    std::string name, error;
    auto bundle = openAsset(location, name, error);
    if (!bundle) {
        finishNextFrame(h, false, error);
        return h;
    }
    h->bundle_ = bundle;
    // Loading and switching scenes is postponed because a single-mode load replaces the scene
    // whose code may be making this call. The closure holds the handle and the bundle until then.
    Later::post([h, bundle, name, additive] {
        std::string error;
        auto scene = bundle->loadScene(name, &error);
        if (scene)
            h->scene_ = scenes().loadFrom(
                *scene, additive ? SceneLoadMode::Additive : SceneLoadMode::Single, &error);
        h->finish(h->scene_ != nullptr, error);
    });
    return h;
}

std::shared_ptr<Bundle> Package::openBundleAt(const std::string& location, std::string& error) {
    const PackageBundle* b = manifest_ ? manifest_->bundleOf(location) : nullptr;
    if (!b) {
        error = "no bundle holds '" + location + "'";
        return nullptr;
    }
    return openBundle(*b, error);
}

void Package::unloadUnusedAssets() {
    // Done before the sweep below, so bundles that only the package owned have already expired
    // when held_ is checked.
    open_.clear();  // handles keep their bundles; the rest close now
    for (auto it = held_.begin(); it != held_.end();)
        it = it->second.expired() ? held_.erase(it) : std::next(it);
}

// Lists bundles that are neither cached nor shipped. Null tags means the whole manifest, and
// without a remote service the addresses stay empty.
std::vector<Downloader::File> Package::missingFiles(const PackageManifest& manifest,
                                                    const std::vector<std::string>* tags) const {
    std::vector<Downloader::File> files;
    for (const auto& b : manifest.bundles()) {
        if (tags && !b.hasTag(*tags)) continue;
        if (std::filesystem::exists(cacheRoot() / b.file) || shippedInside(b)) continue;
        Downloader::File f{b.file, {}, {}, cacheRoot() / b.file, b.size};
        if (params_.remote) {
            f.url = params_.remote->getRemoteMainURL(b.file);
            f.fallbackUrl = params_.remote->getRemoteFallbackURL(b.file);
        }
        files.push_back(std::move(f));
    }
    return files;
}

// Only fetches the version text into the operation; the active manifest does not change.
std::shared_ptr<VersionOperation> Package::updatePackageVersionAsync(bool, int timeout) {
    auto op = std::make_shared<VersionOperation>();
    auto t = transport();
    if (params_.mode != PlayMode::Host || !params_.remote || !t || !t->fetchText) {
        finishNextFrame(op, false, "package '" + name_ + "' has no content server");
        return op;
    }
    t->fetchText(params_.remote->getRemoteMainURL(name_ + ".version"), timeout,
                 [op](bool ok, std::string text, std::string error) {
                     // Trailing line ends are stripped, so "12\r\n" becomes "12". A reply with
                     // nothing left is turned into a failure below.
                     while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                         text.pop_back();
                     if (ok && text.empty()) {
                         ok = false;
                         error = "empty version";
                     }
                     if (ok) op->packageVersion = text;
                     op->finish(ok, error);
                 });
    return op;
}

// Fetches and parses the manifest of a version while the current one stays in use. It waits in
// prepared_ until updatePackageManifestAsync is called with the same version.
std::shared_ptr<Operation> Package::preDownloadContentAsync(const std::string& version,
                                                            int timeout) {
    auto op = std::make_shared<Operation>();
    auto t = transport();
    if (params_.mode != PlayMode::Host || !params_.remote || !t || !t->fetchText) {
        finishNextFrame(op, false, "package '" + name_ + "' has no content server");
        return op;
    }
    auto self = shared_from_this();
    t->fetchText(params_.remote->getRemoteMainURL(name_ + "_" + version + ".manifest"), timeout,
                 [self, op, version](bool ok, std::string text, std::string error) {
                     if (!ok) return op->finish(false, error);
                     auto m = PackageManifest::parse(text, error);
                     // The version inside the manifest must match the requested one, which catches
                     // a server returning the wrong file. On failure an earlier prepared manifest
                     // is kept.
                     if (!m || m->version != version)
                         return op->finish(false, m ? "manifest of another version" : error);
                     self->prepared_ = std::move(*m);
                     op->finish(true);
                 });
    return op;
}

std::shared_ptr<Downloader> Package::createResourceDownloader(int maxConcurrent, int retry,
                                                              int timeout) {
    // A prepared manifest takes precedence, so its bundles can be fetched before the switch. With
    // no manifest at all the file list is empty and the download succeeds at once.
    const PackageManifest* m = prepared_ ? &*prepared_ : (manifest_ ? &*manifest_ : nullptr);
    return std::make_shared<Downloader>(
        m ? missingFiles(*m, nullptr) : std::vector<Downloader::File>{}, maxConcurrent, retry,
        timeout, transport());
}

// Works from the active manifest alone; a prepared version counts here only after
// updatePackageManifestAsync.
std::shared_ptr<Downloader> Package::createResourceDownloader(const std::vector<std::string>& tags,
                                                              int maxConcurrent, int retry,
                                                              int timeout) {
    return std::make_shared<Downloader>(
        manifest_ ? missingFiles(*manifest_, &tags) : std::vector<Downloader::File>{},
        maxConcurrent, retry, timeout, transport());
}

// Makes the prepared manifest active, and fails if preDownloadContentAsync has not prepared
// exactly this version. A second call with the same version therefore needs a new preparation.
std::shared_ptr<Operation> Package::updatePackageManifestAsync(const std::string& version,
                                                               bool savePackageVersion, int) {
    if (!prepared_ || prepared_->version != version)
        return failed("manifest of version '" + version + "' is not prepared");
    manifest_ = prepared_;
    prepared_.reset();
    // The saved file is the one initialize prefers in host mode, so the new version carries over
    // to the next start.
    if (savePackageVersion) {
        std::error_code ec;
        std::filesystem::create_directories(cacheRoot(), ec);
        std::ofstream(cacheRoot() / (name_ + ".manifest"), std::ios::binary) << manifest_->format();
    }
    auto op = std::make_shared<Operation>();
    finishNextFrame(op, true);
    return op;
}

// ---- PackageSystem ----

void PackageSystem::initialize() {
    state().initialized = true;
}

bool PackageSystem::initialized() {
    return state().initialized;
}

void PackageSystem::destroy() {
    auto& s = state();
    s.packages.clear();
    // Cleared together with the map, as it would otherwise point at a destroyed package. The
    // factory and the time slice are kept.
    s.defaultPackage = nullptr;
    s.initialized = false;
}

void PackageSystem::setOperationSystemMaxTimeSlice(std::int64_t ms) {
    state().slice = ms;
}

std::int64_t PackageSystem::operationSystemMaxTimeSlice() {
    return state().slice;
}

Package* PackageSystem::tryGetPackage(const std::string& name) {
    auto it = state().packages.find(name);
    return it == state().packages.end() ? nullptr : it->second.get();
}

// Returns the existing package if the name is taken. Otherwise the factory makes it, with a plain
// Package when there is no factory or it returns null.
Package& PackageSystem::createPackage(const std::string& name) {
    auto& s = state();
    auto& slot = s.packages[name];
    if (!slot) slot = s.factory ? s.factory(name) : std::make_shared<Package>(name);
    if (!slot) slot = std::make_shared<Package>(name);
    return *slot;
}

// Stores only the address, so the package must outlive its time as the default.
void PackageSystem::setDefaultPackage(Package& package) {
    state().defaultPackage = &package;
}

Package* PackageSystem::defaultPackage() {
    return state().defaultPackage;
}

void PackageSystem::setPackageFactory(
    std::function<std::shared_ptr<Package>(const std::string&)> f) {
    state().factory = std::move(f);
}

}  // namespace eng::pkg
