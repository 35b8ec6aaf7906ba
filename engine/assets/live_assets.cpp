/*
 * Keeps a process-wide list of weak references to noted assets and reports the living ones with a
 * type name and a size estimate. note adds under a mutex; list takes strong references under the
 * same mutex, then measures and names them after releasing it.
 */
#include "engine/assets/live_assets.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/assets/types.h"

namespace eng::live {

namespace {
struct Registry {
    std::mutex lock;
    std::vector<std::weak_ptr<Asset>> assets;
    // The list length at which note next sweeps out expired entries.
    std::size_t sweepAt = 64;
};
Registry& TheRegistry() {
    static Registry r;
    return r;
}
}  // namespace

void note(const std::shared_ptr<Asset>& asset) {
    if (!asset) return;
    auto& r = TheRegistry();
    std::lock_guard l(r.lock);
    // Drop the dead now and then so the list stays as long as what lives.
    if (r.assets.size() >= r.sweepAt) {
        std::erase_if(r.assets, [](const std::weak_ptr<Asset>& w) { return w.expired(); });
        // Doubling spreads the cost of sweeping: 50 survivors put the next sweep at 100 entries,
        // 10 survivors at the minimum of 64.
        r.sweepAt = std::max<std::size_t>(64, r.assets.size() * 2);
    }
    // Pages get entries of their own, ahead of their atlas. Only pages present at this moment are
    // noted.
    if (auto* atlas = dynamic_cast<SpriteAtlas*>(asset.get()))
        for (auto& page : atlas->pages)
            if (page) r.assets.push_back(page);
    r.assets.push_back(asset);
}

std::vector<Entry> list(std::string_view kind) {
    std::vector<std::shared_ptr<Asset>> alive;
    {
        // The lock ends with this block, so a Measured size callback run by sizeOf below may
        // itself call note without deadlocking.
        auto& r = TheRegistry();
        std::lock_guard l(r.lock);
        for (auto& w : r.assets)
            if (auto a = w.lock())
                if (kind.empty() || a->kind() == kind) alive.push_back(std::move(a));
    }
    // An asset noted twice (a page shared by two atlases) is listed once.
    std::vector<Entry> out;
    // Comparing addresses is sound because alive still owns the assets, so no address can be
    // reused meanwhile.
    std::vector<const Asset*> seen;
    for (auto& a : alive) {
        if (std::find(seen.begin(), seen.end(), a.get()) != seen.end()) continue;
        seen.push_back(a.get());
        out.push_back({a->name, typeOf(*a), std::string(a->kind()), sizeOf(*a)});
    }
    return out;
}

std::int64_t sizeOf(const Asset& asset) {
    if (auto* m = dynamic_cast<const Measured*>(&asset)) return m->bytes();
    if (auto* t = dynamic_cast<const Texture*>(&asset)) {
        auto bytes = static_cast<std::int64_t>(t->pixels.size());
        // Widening before multiplying keeps the product in 64 bits; an uploaded 256 x 128 texture
        // adds 131072 bytes.
        if (t->gpu) bytes += static_cast<std::int64_t>(t->width) * t->height * 4;
        return bytes;
    }
    if (auto* c = dynamic_cast<const AudioClip*>(&asset))
        return static_cast<std::int64_t>(c->bytes.size());
    if (auto* f = dynamic_cast<const Font*>(&asset))
        return static_cast<std::int64_t>(f->bytes.size());
    if (auto* x = dynamic_cast<const TextAsset*>(&asset))
        return static_cast<std::int64_t>(x->bytes.size());
    // Page pixels are left out, since the pages are listed separately.
    if (auto* s = dynamic_cast<const SpriteAtlas*>(&asset))
        return static_cast<std::int64_t>(sizeof(SpriteAtlas) + s->sprites.size() * sizeof(Sprite));
    return static_cast<std::int64_t>(sizeof(Asset));
}

std::string typeOf(const Asset& asset) {
    // Tested first because a Measured carries a free-form kind that could equal one below.
    if (auto* m = dynamic_cast<const Measured*>(&asset)) return m->type();
    const std::string_view k = asset.kind();
    if (k == Texture::kKind) return "Texture";
    if (k == Sprite::kKind) return "Sprite";
    if (k == SpriteAtlas::kKind) return "SpriteAtlas";
    if (k == Font::kKind) return "Font";
    if (k == AudioClip::kKind) return "AudioClip";
    if (k == TextAsset::kKind) return "TextAsset";
    if (k == Material::kKind) return "Material";
    if (k == AnimationClipAsset::kKind) return "AnimationClip";
    if (k == "guiskin") return "GuiSkin";
    std::string t(k);
    // The unsigned char cast matters: toupper is undefined for negative char values.
    if (!t.empty()) t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    return t;
}

}  // namespace eng::live
