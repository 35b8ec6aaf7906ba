/*
 * Serves the contents of a loaded bundle, making each object only when it is first asked for.
 * Everything but LoadAsset rests on mainObject, which loads the main asset and keeps it; copies,
 * the sprite and the cut texture start from that asset and check its kind before casting. isReady
 * must be set first, as AssetResLoader::Complete does, or mainObject gives null.
 */
#include "framework/resources/resources_info.h"

#include "engine/core/template.h"
#include "framework/data/clog.h"

namespace gf {

std::shared_ptr<eng::Asset> ResourcesInfo::mainObject() {
    // One return covers both cases: null while not ready, the kept asset afterwards. A failed load
    // is not remembered, so the next call tries again.
    if (!isReady || main_) return main_;
    if (!bundle_ || bundle_->isUnloaded()) {
        CLog::AssetBundleLog("LoadrID" + bundleName + "异常");
        return nullptr;
    }
    std::string error;
    main_ = bundle_->loadMain(&error);
    if (!main_) CLog::Error(bundleName, ": ", error);
    return main_;
}

eng::Ref<eng::Object> ResourcesInfo::Instantiate(bool active) {
    auto main = mainObject();
    if (!main) return {};
    if (main->kind() != eng::TemplateAsset::kKind) return {};
    auto& t = static_cast<eng::TemplateAsset&>(*main);
    eng::InstantiateOptions options;
    // The copy is named by the "name" entry in the template's data, or by the template's own name
    // when there is no such entry.
    options.name = t.data.value("name", t.name);
    std::string error;
    auto copy = eng::instantiate(t, options, &error);
    if (!copy) {
        CLog::Error("Please set the user!");
        return {};
    }
    copy->setActive(active);
    return copy;
}

eng::Ref<eng::Object> ResourcesInfo::Instantiate(eng::Vec3 position, eng::Quat rotation,
                                                 bool active) {
    auto copy = Instantiate(active);
    if (copy) {
        copy->transform().setPosition(position);
        copy->transform().setRotation(rotation);
    }
    return copy;
}

std::shared_ptr<eng::Texture> CutTexture(const eng::Texture& source, const eng::Rect& rect,
                                         std::string name) {
    auto t = std::make_shared<eng::Texture>();
    t->name = std::move(name);
    // The casts cut fractions off, so a rect 31.9 wide gives 31 pixels. The buffer holds four
    // entries per pixel: 64 x 32 needs 8192.
    t->width = static_cast<int>(rect.width);
    t->height = static_cast<int>(rect.height);
    t->pixels.assign(static_cast<std::size_t>(t->width * t->height * 4), 0);
    t->setPixels(
        0, 0, t->width, t->height,
        source.getPixels(static_cast<int>(rect.x), static_cast<int>(rect.y), t->width, t->height));
    t->apply();
    return t;
}

std::shared_ptr<eng::Sprite> ResourcesInfo::LoadSprite(float pivotX, float pivotY) {
    if (sprite_) return sprite_;
    auto main = mainObject();
    if (!main || main->kind() != eng::Texture::kKind) return sprite_;
    auto tex = std::static_pointer_cast<eng::Texture>(main);
    auto s = std::make_shared<eng::Sprite>();
    s->name = tex->name;
    s->texture = tex;
    s->rect = {0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)};
    s->pivot = {pivotX, pivotY};
    sprite_ = std::move(s);
    return sprite_;
}

std::shared_ptr<eng::Texture> ResourcesInfo::LoadTextureForAtlas(const std::string& spriteName) {
    if (texture_) return texture_;
    auto main = mainObject();
    if (!main || main->kind() != eng::SpriteAtlas::kKind) return nullptr;
    auto sprite = static_cast<eng::SpriteAtlas&>(*main).getSprite(spriteName);
    if (!sprite || !sprite->texture) return nullptr;
    texture_ = CutTexture(*sprite->texture, sprite->rect, spriteName);
    return texture_;
}

// By the time the owner's handler runs, the bundle, caches and arguments are already gone;
// bundleName remains for it to use.
void ResourcesInfo::Unload(bool notify) {
    bundle_.reset();
    sprite_.reset();
    texture_.reset();
    args_ = Args();
    main_.reset();
    if (notify && onUnloaded) {
        // Moved out first, so it runs at most once. The loader's handler drops its reference to
        // this record, so the caller of Unload must hold one of its own: unloaded is still written
        // afterwards.
        auto handler = std::move(onUnloaded);
        onUnloaded = nullptr;
        handler(*this);
    }
    unloaded = true;
}

}  // namespace gf
