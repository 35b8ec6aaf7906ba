/*
 * Opens a bundle, a zip archive with an index.json, and loads assets from it by name and kind.
 * Each way of opening builds a zip source and ends in open, which checks the index before a bundle
 * is handed out. A load looks in the index, then in the cache, then reads and decodes the entry;
 * asynchronous loads run the same path as a job and publish through an AssetRequest. The bundle's
 * mutex guards the archive and the cache, while a separate process-wide share with its own mutex
 * lets bundles use the same font bytes.
 */
#include "engine/assets/bundle.h"
#include "engine/assets/live_assets.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>

#include "engine/assets/decode.h"
#include "engine/assets/service.h"
#include "engine/core/json_read.h"
#include "engine/core/player.h"

namespace eng {

namespace {

constexpr std::string_view kIndexEntry = "index.json";
constexpr zip_uint64_t kReadChunk = 1 << 20;
// No asset of a bundle is larger (music streams from its own file); a bigger claim is damage.
constexpr zip_uint64_t kMaxEntryBytes = zip_uint64_t(256) << 20;

// Kind is part of the cache key, so a sprite and a texture of one name don't replace each other.
std::string key(std::string_view kind, std::string_view name) {
    return std::string(kind) + ":" + std::string(name);
}

// Fonts by what they hold (the checksum and size of their bytes): a font that several bundles
// carry is inflated once and held once while any asset of it lives.
struct FontShare {
    std::mutex mutex;
    // Weak pointers, so the share itself never keeps a font in memory.
    std::map<std::pair<std::uint32_t, std::uint64_t>, SharedBytes::Buffer::weak_type> held;
};

FontShare& fontShare() {
    static FontShare share;  // a cache of immutable bytes: nothing in it is ever changed
    return share;
}

// The caller must hold the share's mutex. Expired entries are swept at each insert, which keeps
// the map from growing with fonts long gone.
void remember(FontShare& share, std::pair<std::uint32_t, std::uint64_t> id,
              const SharedBytes& bytes) {
    std::erase_if(share.held, [](const auto& h) { return h.second.expired(); });
    share.held[id] = bytes.buffer();
}

std::string zipError(zip_error_t& e) {
    // The text must be copied before the fini call, which frees what it may point to.
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

}  // namespace

// A callback added after completion runs at once inside this call, so callers need not check which
// came first.
void AssetRequest::onCompleted(std::function<void(AssetRequest&)> callback) {
    if (done_)
        callback(*this);
    else
        callbacks_.push_back(std::move(callback));
}

// First half of the handover: the job leaves its result in the pending fields under the lock,
// where assets_ and callbacks don't see it yet. The ready flag is set last, once the result is in
// place.
void AssetRequest::setResult(std::vector<std::shared_ptr<Asset>> assets, std::string error) {
    {
        std::lock_guard lock(mutex_);
        pendingAssets_ = std::move(assets);
        pendingError_ = std::move(error);
    }
    progress_ = 1.f;
    ready_ = true;
}

// Second half: publishes the pending result and runs the callbacks. A repeated call does nothing,
// so each callback runs once.
void AssetRequest::complete() {
    if (done_) return;
    {
        std::lock_guard lock(mutex_);
        assets_ = std::move(pendingAssets_);
        error_ = std::move(pendingError_);
    }
    done_ = true;
    // Moved out before the loop because a callback may register another; with done_ already set
    // that one runs directly, and the list being walked doesn't change.
    auto callbacks = std::move(callbacks_);
    for (auto& c : callbacks) c(*this);
}

Bundle::~Bundle() {
    // Discard closes the archive without writing. It runs before the members are destroyed, so an
    // archive in memory still has its bytes_ here.
    if (archive_) zip_discard(archive_);
}

std::shared_ptr<Bundle> Bundle::openFile(const std::filesystem::path& path, std::uint64_t offset,
                                         std::string& error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot open bundle " + path.string() + ": " + ec.message();
        return nullptr;
    }
    // An offset equal to the size is refused too, since no byte would be left for the archive.
    if (size <= offset) {
        error = "bundle " + path.string() + " is shorter than its offset " + std::to_string(offset);
        return nullptr;
    }
    zip_error_t ze;
    zip_error_init(&ze);
    // The offset lets an archive sit behind other data in the same file; the length -1 means up to
    // the end of the file.
    zip_source_t* src = zip_source_file_create(path.c_str(), offset, -1, &ze);
    std::shared_ptr<Bundle> b(new Bundle());
    b->origin_ = path.string() + (offset ? "@" + std::to_string(offset) : "");
    if (!src) {
        error = "cannot open bundle " + b->origin_ + ": " + zipError(ze);
        return nullptr;
    }
    zip_error_fini(&ze);
    return open(std::move(b), src, error);
}

// Opens from a file handle the caller already holds; the path serves only for messages.
std::shared_ptr<Bundle> Bundle::openChecked(OpenFile file, std::uint64_t offset,
                                            const std::filesystem::path& path, std::string& error) {
    std::shared_ptr<Bundle> b(new Bundle());
    b->origin_ = path.string() + (offset ? "@" + std::to_string(offset) : "");
    if (!file) {
        error = "cannot open bundle " + b->origin_;
        return nullptr;
    }
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_filep_create(file.get(), offset, -1, &ze);
    // On failure the handle has not been released, so it still closes the file. Ownership passes
    // to the source only after this check.
    if (!src) {
        error = "cannot open bundle " + b->origin_ + ": " + zipError(ze);
        return nullptr;
    }
    file.release();  // the source closes it
    zip_error_fini(&ze);
    return open(std::move(b), src, error);
}

std::shared_ptr<Bundle> Bundle::openMemory(std::span<const std::uint8_t> bytes,
                                           std::string& error) {
    // Copies the bytes, so the caller's buffer may go away once this returns.
    return openBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), error);
}

std::shared_ptr<Bundle> Bundle::openBytes(std::vector<std::uint8_t> bytes, std::string& error) {
    std::shared_ptr<Bundle> b(new Bundle());
    b->origin_ = "memory (" + std::to_string(bytes.size()) + " bytes)";
    b->bytes_ = std::move(bytes);
    zip_error_t ze;
    zip_error_init(&ze);
    // The source reads straight from bytes_ and does not free it (the 0), so the bytes must be
    // moved into the bundle first and stay unchanged while the archive is open.
    zip_source_t* src = zip_source_buffer_create(b->bytes_.data(), b->bytes_.size(), 0, &ze);
    if (!src) {
        error = "cannot open bundle from " + b->origin_ + ": " + zipError(ze);
        return nullptr;
    }
    zip_error_fini(&ze);
    return open(std::move(b), src, error);
}

// Common end of every way to open: takes over the source, reads the index and fills index_. Any
// malformed part refuses the whole bundle, and the half-built one is destroyed with its archive.
std::shared_ptr<Bundle> Bundle::open(std::shared_ptr<Bundle> b, zip_source_t* src,
                                     std::string& error) {
    zip_error_t ze;
    zip_error_init(&ze);
    // ZIP_CHECKCONS asks libzip for stricter consistency checks, so a damaged directory tends to
    // fail here and not at a later load.
    b->archive_ = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
    if (!b->archive_) {
        // A failed open leaves the source with the caller, so it must be freed here. After success
        // the archive owns it.
        zip_source_free(src);
        error = "not a valid bundle: " + b->origin_ + " (" + zipError(ze) + ")";
        return nullptr;
    }
    zip_error_fini(&ze);
    auto bytes = b->read(kIndexEntry, error);
    if (!bytes) {
        error = "not a valid bundle: " + b->origin_ + " (" + error + ")";
        return nullptr;
    }
    std::string why;
    auto index = parseJson(*bytes, why);
    if (!index || !index->is_object() || !index->contains("assets") ||
        !(*index)["assets"].is_array()) {
        error = "not a valid bundle: " + b->origin_ + " (malformed index" +
                (why.empty() ? "" : ": " + why) + ")";
        return nullptr;
    }
    if (!readText(*index, "bundle", b->name_, why)) {
        error = "not a valid bundle: " + b->origin_ + " (index.json: " + why + ")";
        return nullptr;
    }
    const auto& assets = (*index)["assets"];
    for (std::size_t i = 0; i < assets.size(); ++i) {
        const auto& a = assets[i];
        BundleIndexEntry e;
        std::string where = "index.json: assets[" + std::to_string(i) + "]";
        if (!a.is_object() || !a.contains("name") || !a.contains("kind")) {
            error = "not a valid bundle: " + b->origin_ + " (malformed index entry " + where + ")";
            return nullptr;
        }
        if (!readText(a, "name", e.name, why) || !readText(a, "kind", e.kind, why) ||
            !readText(a, "entry", e.entry, why)) {
            error = "not a valid bundle: " + b->origin_ + " (" + where + "." + why + ")";
            return nullptr;
        }
        if (auto m = a.find("meta"); m != a.end() && !m->is_null()) {
            if (!m->is_object()) {
                error = "not a valid bundle: " + b->origin_ + " (" + where +
                        ".meta: expected an object)";
                return nullptr;
            }
            // An absent or null meta becomes an empty object, so decoders can look up keys without
            // checking the type first.
            e.meta = *m;
        } else {
            e.meta = nlohmann::json::object();
        }
        b->index_.push_back(std::move(e));
    }
    return b;
}

std::vector<std::string> Bundle::assetNames() const {
    std::vector<std::string> out;
    for (auto& e : index_) out.push_back(e.name);
    return out;
}

// The first index entry is the main asset. An empty bundle gives a reference to a static empty
// string, which stays valid.
const std::string& Bundle::mainAssetName() const {
    static const std::string none;
    return index_.empty() ? none : index_.front().name;
}

// An empty kind matches any; when names repeat, the first in index order wins. The pointer leads
// into index_, which does not change after opening.
const BundleIndexEntry* Bundle::find(std::string_view name, std::string_view kind) const {
    for (auto& e : index_)
        if (e.name == name && (kind.empty() || e.kind == kind)) return &e;
    return nullptr;
}

std::vector<std::string> Bundle::sceneNames() const {
    std::vector<std::string> out;
    for (auto& e : index_)
        if (e.kind == SceneAsset::kKind) out.push_back(e.name);
    return out;
}

// Inflates one entry into memory, or gives nothing and an error. The lock is held throughout
// because one zip archive can't be read from two threads at once.
std::optional<std::vector<std::uint8_t>> Bundle::read(std::string_view entry, std::string& error) {
    std::lock_guard lock(mutex_);
    if (!archive_) {
        error = "bundle " + name_ + " is unloaded";
        return std::nullopt;
    }
    std::string n(entry);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive_, n.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        error = "bundle " + (name_.empty() ? origin_ : name_) + " has no entry " + n;
        return std::nullopt;
    }
    if (st.size > kMaxEntryBytes) {
        error = "damaged entry " + n + " (from " + origin_ + "): it claims " +
                std::to_string(st.size) + " bytes, more than " + std::to_string(kMaxEntryBytes);
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen_index(archive_, st.index, 0);
    if (!f) {
        error = "cannot read " + n + " in bundle " + origin_ + ": " + zip_strerror(archive_);
        return std::nullopt;
    }
    // The size in the zip index is only a claim: the buffer grows with the bytes that really
    // come out, so a tiny archive claiming gigabytes fails before anything large is allocated.
    // A claim the compressed bytes can really inflate to (deflate: at most 1032 to 1) is
    // reserved at once, so a large entry is not copied at every growth.
    zip_uint64_t plausible = kReadChunk;
    if ((st.valid & ZIP_STAT_COMP_SIZE) && (st.valid & ZIP_STAT_COMP_METHOD))
        plausible = std::max(plausible,
                             st.comp_method == ZIP_CM_STORE ? st.comp_size : st.comp_size * 1032);
    std::vector<std::uint8_t> out;
    // For example, 2000 deflated bytes can give at most 2,064,000, so a claim of 200 MB reserves
    // only that much. Below 1 MiB the plausible size is raised to one chunk, but the reserve never
    // exceeds the claim.
    out.reserve(static_cast<std::size_t>(std::min(st.size, plausible)));
    zip_int64_t got = 0;
    while (static_cast<zip_uint64_t>(got) < st.size) {
        std::size_t want = static_cast<std::size_t>(
            std::min<zip_uint64_t>(st.size - zip_uint64_t(got), kReadChunk));
        out.resize(static_cast<std::size_t>(got) + want);
        zip_int64_t n = zip_fread(f, out.data() + got, want);
        if (n <= 0) {
            // The -1 marks a read error; an early end leaves got short of the size. Both are
            // refused below.
            if (n < 0) got = -1;
            break;
        }
        got += n;
    }
    // A last read reports a checksum mismatch of a damaged entry.
    std::uint8_t extra;
    // One byte past the claimed size should give 0. A byte here means the entry is longer than its
    // claim, and a negative result is an error such as a failed checksum.
    zip_int64_t tail = got < 0 ? 0 : zip_fread(f, &extra, 1);
    std::string fileError = got < 0 || tail < 0 ? zip_file_strerror(f) : "";
    zip_fclose(f);
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size || tail != 0) {
        error = "damaged entry " + n + " (from " + origin_ + ")" +
                (fileError.empty() ? "" : ": " + fileError);
        return std::nullopt;
    }
    return out;
}

// Gives the cached asset, or decodes and caches it. Repeated loads share one object for as long as
// the bundle keeps it.
std::shared_ptr<Asset> Bundle::load(std::string_view name, std::string_view kind,
                                    std::string* error) {
    std::string local;
    std::string& err = error ? *error : local;
    const BundleIndexEntry* e = find(name, kind);
    if (!e) {
        // Looks again by name alone, just to tell a wrong kind from a missing asset in the
        // message.
        auto* other = find(name);
        err = "bundle " + name_ + ": no " + std::string(kind) + " '" + std::string(name) + "'" +
              (other ? " (it holds a " + other->kind + " of that name)" : "");
        return nullptr;
    }
    // Built from the index entry and not from the arguments, so a load without a kind finds the
    // same cached asset as one that names it.
    std::string k = key(e->kind, e->name);
    {
        std::lock_guard lock(mutex_);
        if (auto it = loaded_.find(k); it != loaded_.end()) return it->second;
        if (!archive_) {
            err = "bundle " + name_ + " is unloaded";
            return nullptr;
        }
    }
    // Runs outside the lock: read takes the same mutex itself, and other threads can use the cache
    // during a slow decode.
    auto asset = decode(*e, err);
    if (!asset) return nullptr;
    asset->name = e->name;
    std::lock_guard lock(mutex_);
    // emplace keeps an asset already there, so both threads get the same object.
    return loaded_.emplace(k, asset).first->second;  // a racing decode of the same asset loses
}

// Takes the checksum and size from the archive's directory without inflating anything, which makes
// it cheap to ask whether a font is already held.
std::optional<std::pair<std::uint32_t, std::uint64_t>> Bundle::identity(std::string_view entry) {
    std::lock_guard lock(mutex_);
    zip_stat_t st;
    zip_stat_init(&st);
    if (!archive_ || zip_stat(archive_, std::string(entry).c_str(), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_CRC) || !(st.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    return std::pair{st.crc, st.size};
}

// Looks for the font's bytes in the share by checksum and size, and inflates the entry only when
// no living asset holds them. The share's mutex is not held during the read, so a slow font
// doesn't block others.
std::shared_ptr<Asset> Bundle::decodeSharedFont(const BundleIndexEntry& e, std::string& error) {
    FontShare& share = fontShare();
    const auto id = identity(e.entry);
    SharedBytes bytes;
    if (id) {
        std::lock_guard lock(share.mutex);
        if (auto it = share.held.find(*id); it != share.held.end())
            bytes = SharedBytes(it->second.lock());
    }
    // Reached without an identity, without an entry in the share, or when the last holder is gone
    // and the weak pointer gives null.
    if (bytes.empty()) {
        auto read = this->read(e.entry, error);
        if (!read) return nullptr;
        bytes = SharedBytes(std::move(*read));
        // The read checked the bytes against the checksum they are known by.
        if (id && bytes.size() == id->second) {
            std::lock_guard lock(share.mutex);
            remember(share, *id, bytes);
        }
    }
    return decodeFont(e, std::move(bytes), error);
}

std::shared_ptr<Asset> Bundle::decode(const BundleIndexEntry& e, std::string& error) {
    std::vector<std::uint8_t> bytes;
    std::shared_ptr<Asset> asset;
    // Three cases: a font with an entry goes through the share, an asset without an entry is
    // decoded from empty bytes and its index data, and the rest are read from the archive.
    if (e.kind == Font::kKind && !e.entry.empty())
        asset = decodeSharedFont(e, error);
    else if (auto b = e.entry.empty() ? std::optional<std::vector<std::uint8_t>>(bytes)
                                      : read(e.entry, error))
        asset = decodeAsset(*this, e, std::move(*b), error);
    if (!asset)
        error = "bundle " + (name_.empty() ? origin_ : name_) + ", " + e.kind + " '" + e.name +
                "': " + error;
    else
        live::note(asset);
    return asset;
}

std::shared_ptr<Asset> Bundle::loadMain(std::string* error) {
    if (index_.empty()) {
        if (error) *error = "bundle " + name_ + " is empty";
        return nullptr;
    }
    return load(index_.front().name, index_.front().kind, error);
}

// Stops at the first failure and returns what was loaded before it, so a caller that must have
// everything has to check the error or the count.
std::vector<std::shared_ptr<Asset>> Bundle::loadAll(std::string* error) {
    std::vector<std::shared_ptr<Asset>> out;
    for (auto& e : index_) {
        auto a = load(e.name, e.kind, error);
        if (!a) return out;
        out.push_back(std::move(a));
    }
    return out;
}

std::shared_ptr<SceneAsset> Bundle::loadScene(std::string_view name, std::string* error) {
    return load<SceneAsset>(name, error);
}

// With a current player that has an asset service, the service takes the job. Otherwise the job
// runs here and the request is complete before the call returns, so callers must be ready for
// both.
void Bundle::dispatch(const std::shared_ptr<AssetRequest>& request, std::function<void()> job) {
    Assets* assets = Player::hasCurrent() ? Player::current().get<Assets>() : nullptr;
    if (assets) {
        assets->submit(request, std::move(job));
        return;
    }
    job();
    request->complete();
}

std::shared_ptr<AssetRequest> Bundle::loadAsync(std::string_view name, std::string_view kind) {
    auto req = std::make_shared<AssetRequest>();
    // The job holds the bundle and the request by shared pointer, so both outlive a caller that
    // drops them. The names are copied because the views may not last until the job runs.
    auto self = shared_from_this();
    auto job = [self, req, name = std::string(name), kind = std::string(kind)] {
        req->progress_ = 0.1f;
        std::string error;
        auto a = self->load(name, kind, &error);
        std::vector<std::shared_ptr<Asset>> list;
        if (a) list.push_back(std::move(a));
        req->setResult(std::move(list), a ? std::string() : error);
    };
    dispatch(req, std::move(job));
    return req;
}

std::shared_ptr<AssetRequest> Bundle::loadAllAsync() {
    auto req = std::make_shared<AssetRequest>();
    auto self = shared_from_this();
    auto job = [self, req] {
        std::vector<std::shared_ptr<Asset>> list;
        std::string error;
        for (std::size_t i = 0; i < self->index_.size(); ++i) {
            auto& e = self->index_[i];
            auto a = self->load(e.name, e.kind, &error);
            if (!a) break;
            list.push_back(std::move(a));
            // Dividing by one more than the count leaves the last step to setResult: three assets
            // report 0.25, 0.5 and 0.75, then 1.
            req->progress_ =
                static_cast<float>(i + 1) / static_cast<float>(self->index_.size() + 1);
        }
        // After a failure the list still holds the assets loaded before it, together with the
        // error.
        req->setResult(std::move(list), error);
    };
    dispatch(req, std::move(job));
    return req;
}

// Closes the archive and empties the cache. With false, assets held elsewhere live on; with true,
// each cached asset is also passed to releaseAsset, even if others still hold it. The index stays,
// so names can still be listed, but loads fail.
void Bundle::unload(bool unloadLoadedObjects) {
    std::lock_guard lock(mutex_);
    if (archive_) {
        // Must come before bytes_ is cleared, since an archive in memory reads from that buffer.
        zip_discard(archive_);
        archive_ = nullptr;
    }
    if (unloadLoadedObjects)
        for (auto& [k, a] : loaded_) releaseAsset(*a);
    loaded_.clear();
    bytes_.clear();
    // clear alone keeps the capacity; this asks for the memory itself to be given back.
    bytes_.shrink_to_fit();
}

bool Bundle::isUnloaded() const {
    std::lock_guard lock(mutex_);
    return archive_ == nullptr;
}

// Brings font bytes from outside a bundle into the same share. The key is the CRC-32 and size that
// zip entries carry, so a font in a bundle and the same font on its own can use one buffer.
SharedBytes shareFontBytes(std::vector<std::uint8_t> bytes) {
    const std::pair<std::uint32_t, std::uint64_t> id{
        static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size())), bytes.size()};
    FontShare& share = fontShare();
    std::lock_guard lock(share.mutex);
    if (auto it = share.held.find(id); it != share.held.end())
        if (auto held = it->second.lock(); held && *held == bytes) return SharedBytes(held);
    SharedBytes out(std::move(bytes));
    remember(share, id, out);
    return out;
}

}  // namespace eng
