/*
 * Loads an atlas asset and puts one of its sprites on an image or a world renderer. The three
 * public setters share one template and differ in target type, loading call and warning text. The
 * sprite is set in a callback, which first checks that the target still exists and then looks the
 * name up in a list built from the packed atlas.
 */
#include "framework/ui/extension/atlas_sprites.h"

#include "engine/core/ref.h"
#include "framework/data/clog.h"
#include "framework/resources/res_load_helper.h"

namespace gf {
namespace AtlasSystem {

// An entry whose sprite is null is kept, with a zero pivot, so indices follow the packed order
// without gaps.
std::shared_ptr<Atlas> Atlas::From(const eng::SpriteAtlas& packed) {
    auto atlas = std::make_shared<Atlas>();
    atlas->name = packed.name;
    int index = 0;
    for (const auto& [spriteName, sprite] : packed.sprites)
        atlas->spriteInfos.push_back(
            {index++, sprite, spriteName, sprite ? sprite->pivot : eng::Vec2{}, {}});
    return atlas;
}

std::shared_ptr<eng::Sprite> Atlas::GetSprite(const std::string& spriteName) const {
    for (const auto& info : spriteInfos)
        if (info.spirteName_no_suffix == spriteName) return info.sprite;
    return nullptr;
}

}  // namespace AtlasSystem

namespace {

// NowNew selects the immediate load, and New alone changes the failure warning.
enum class Form { New, NowNew, ImageNew };

// A null target returns before anything is loaded. The callback holds copies of the names, as the
// caller's strings may be gone when it runs, and a reference that can tell whether the target was
// destroyed.
template <class Target>
void Load(Target* target, const std::string& spriteName, const std::string& uiAtlas,
          bool autoSetSize, Form form) {
    if (!target) return;
    auto done = [ref = eng::Ref<Target>(target), spriteName, uiAtlas, autoSetSize,
                 form](std::shared_ptr<ResourcesInfo> info) {
        if (!ref) return;
        if (!info) {
            CLog::Warning((form == Form::New ? "新版图集[" : "图集[") + uiAtlas + "]加载失败");
            return;
        }
        auto main = info->mainObject();
        // Without a main object, or with one of another type, the target keeps its old sprite.
        if (!main) return;
        auto packed = std::dynamic_pointer_cast<eng::SpriteAtlas>(main);
        if (!packed) {
            CLog::Error("图集[" + uiAtlas + "]不是图集资源");
            return;
        }
        // The atlas list is temporary; the shared pointer keeps the sprite alive after it is gone.
        auto sprite = AtlasSystem::Atlas::From(*packed)->GetSprite(spriteName);
        if (!sprite) CLog::Warning("图集[" + uiAtlas + "]中没有图片[" + spriteName + "]");
        ref->setSprite(sprite);
        (void)autoSetSize;  // read by images only
        // Images alone compile this branch, and the size is taken after the new sprite is set.
        if constexpr (std::is_same_v<Target, eng::Image>)
            if (autoSetSize && sprite) ref->setNativeSize();
    };
    auto path = AtlasExtension::AtlasPath(uiAtlas);
    if (form == Form::NowNew)
        ResLoadHelper::LoadAssetNow(path, std::move(done), Args::Empty());
    else
        ResLoadHelper::LoadAsset(path, std::move(done), Args::Empty());
}

}  // namespace

std::string AtlasExtension::AtlasPath(const std::string& uiAtlas) {
    return "UIAtlas/" + uiAtlas + ".asset";
}

void AtlasExtension::SetSpriteNew(eng::Image* image, const std::string& spriteName,
                                  const std::string& uiAtlas, bool autoSetSize) {
    Load(image, spriteName, uiAtlas, autoSetSize, Form::New);
}

void AtlasExtension::SetSpriteNowNew(eng::Image* image, const std::string& spriteName,
                                     const std::string& uiAtlas, bool autoSetSize) {
    Load(image, spriteName, uiAtlas, autoSetSize, Form::NowNew);
}

void AtlasExtension::SetSpriteImageNew(eng::SpriteRenderer* renderer, const std::string& spriteName,
                                       const std::string& uiAtlas) {
    Load(renderer, spriteName, uiAtlas, false, Form::ImageNew);
}

}  // namespace gf
