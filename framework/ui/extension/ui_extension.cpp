/*
 * Binds callbacks to UI controls and gives images, renderers and texts their sprites, textures,
 * materials and fonts. A binding either fills a slot of a listener component or adds to the
 * control's own event. Atlas sprites pass through loaders chosen by AppSetting::UseNewRes, and
 * both kinds end in ApplyAtlas. Texture loads are coroutines. Loads hold their target as an
 * eng::Ref and test it after the wait, since it can be destroyed meanwhile. Grey, light and flash
 * share an image's one material slot, so the latest call wins.
 */
#include "framework/ui/extension/ui_extension.h"

#include "engine/assets/service.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/global_event_type.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/resources/load_helper.h"
#include "framework/resources/package/new_res_load_helper.h"
#include "framework/resources/res_load_helper.h"
#include "framework/ui/input/event_listener.h"

namespace gf {
namespace {

// Returns the cached asset, or loads it by path as T's kind. Only a success is cached: with no
// current player, no asset service or an asset of another type, the call logs an error and returns
// null, and the next call tries again.
template <class T>
std::shared_ptr<T> Builtin(std::shared_ptr<T>& cache, const char* path) {
    if (cache) return cache;
    auto* assets = eng::Player::hasCurrent() ? eng::player().get<eng::Assets>() : nullptr;
    if (assets) cache = std::dynamic_pointer_cast<T>(assets->builtin(path, T::kKind));
    if (!cache) CLog::Error("内置资源[" + std::string(path) + "]加载失败");
    return cache;
}

struct SharedAssets {
    std::shared_ptr<eng::Material> gray, markGray, light, flash;
    std::shared_ptr<eng::Font> font;
};
// Built on first use; the static keeps the loaded assets referenced until the program ends.
SharedAssets& shared() {
    static SharedAssets s;
    return s;
}

std::string AtlasPath(const std::string& uiAtlas) {
    return "UIAtlas/" + uiAtlas + ".spriteatlas";
}

// The completion of an atlas load in either mode: the target's sprite when the target still
// lives; true when it was set.
template <class Target>
std::function<bool(IResCallBackInfo*)> ApplyAtlas(Target* target, std::string spriteName,
                                                  std::string uiAtlas, bool autoSetSize) {
    // The callback owns its strings and a Ref in place of the raw pointer, because it can run
    // after the caller has returned and the target is gone.
    return [ref = eng::Ref<Target>(target), spriteName = std::move(spriteName),
            uiAtlas = std::move(uiAtlas), autoSetSize](IResCallBackInfo* info) {
        if (!info) {
            CLog::Warning("图集[" + uiAtlas + "]加载失败");
            return false;
        }
        auto atlas = std::dynamic_pointer_cast<eng::SpriteAtlas>(info->mainObject());
        // A vanished target, or a main object that is no atlas, ends here without a log line.
        if (!atlas || !ref) return false;
        auto sprite = atlas->getSprite(spriteName);
        if (!sprite) CLog::Warning("图集[" + uiAtlas + "]中没有图片[" + spriteName + "]");
        // Runs for a null sprite too, so an unknown name clears the former picture and still
        // counts as set.
        ref->setSprite(sprite);
        (void)autoSetSize;  // read by images only
        // The compile-time test keeps setNativeSize out of the SpriteRenderer instantiation. The
        // call follows setSprite so that it sees the new sprite.
        if constexpr (std::is_same_v<Target, eng::Image>)
            if (autoSetSize) ref->setNativeSize();
        return true;
    };
}

template <class Target>
LoadAssetCompleteHandler SetFromAtlas(Target* target, std::string spriteName, std::string uiAtlas,
                                      bool autoSetSize) {
    return [apply = ApplyAtlas(target, std::move(spriteName), std::move(uiAtlas), autoSetSize)](
               std::shared_ptr<ResourcesInfo> info) { apply(info.get()); };
}

// The asset-package mode's atlas load; with autoRelease the handle goes once the sprite is set.
template <class Target>
std::shared_ptr<YOAssetHandle> PackageAtlasSprite(Target* target, const std::string& spriteName,
                                                  const std::string& uiAtlas, bool autoSetSize,
                                                  bool autoRelease) {
    auto apply = ApplyAtlas(target, spriteName, uiAtlas, autoSetSize);
    return NewResLoadHelper::LoadAsset(
        AtlasPath(uiAtlas),
        [apply, autoRelease](std::shared_ptr<YOAssetHandle> h) {
            // A null or failed handle is passed on as null, which ApplyAtlas reports as a failed
            // load. Release needs a true result, so after a failure or a vanished target the
            // handle is not released here.
            if (apply(h && h->Succeeded() ? h.get() : nullptr) && autoRelease) h->Release();
        },
        Args::Empty());
}

// Expects one of img and renderer to be non-null and prefers img. Package mode returns early, so
// now has no effect there.
void AtlasSprite(eng::Image* img, eng::SpriteRenderer* renderer, const std::string& spriteName,
                 const std::string& uiAtlas, bool autoSetSize, bool now) {
    if (AppSetting::UseNewRes) {
        if (img)
            PackageAtlasSprite(img, spriteName, uiAtlas, autoSetSize, false);
        else
            PackageAtlasSprite(renderer, spriteName, uiAtlas, false, false);
        return;
    }
    // Both branches return LoadAssetCompleteHandler, which gives the conditional one type although
    // the targets differ.
    auto done = img ? SetFromAtlas(img, spriteName, uiAtlas, autoSetSize)
                    : SetFromAtlas(renderer, spriteName, uiAtlas, false);
    if (now)
        ResLoadHelper::LoadAssetNow(AtlasPath(uiAtlas), std::move(done), Args::Empty());
    else
        ResLoadHelper::LoadAsset(AtlasPath(uiAtlas), std::move(done), Args::Empty());
}

// Takes img and name by value, because reference parameters could dangle once the coroutine has
// suspended and its caller has returned. With forAll, LoadSpriteForAll is used in both resource
// modes.
eng::Routine TextureSprite(eng::Ref<eng::Image> img, std::string name, bool autoSetSize,
                           bool forAll) {
    std::shared_ptr<eng::Sprite> sprite;
    try {
        if (AppSetting::UseNewRes && !forAll) {
            auto h =
                co_await GameFrameEntry::GetModule<YOResourcesModule>().GetSpriteByTexture(name);
            if (auto tex = std::dynamic_pointer_cast<eng::Texture>(h ? h->mainObject() : nullptr)) {
                // The whole texture, pivot at the bottom-left corner, named as the texture.
                sprite = std::make_shared<eng::Sprite>();
                sprite->name = tex->name;
                sprite->texture = tex;
                sprite->rect = {0, 0, static_cast<float>(tex->width),
                                static_cast<float>(tex->height)};
                sprite->pivot = {0, 0};
            }
        } else {
            sprite = co_await (forAll ? LoadHelper::LoadSpriteForAll(name)
                                      : LoadHelper::LoadSprite(name));
        }
    } catch (const std::exception&) {
        // An exception leads to the same error line as an empty result, so a failed load does not
        // throw into whatever runs the routine.
        sprite = nullptr;
    }
    if (!sprite) {
        CLog::Error("图片加载失败[" + name + "]");
        co_return;
    }
    // Tested after the load, as the image may have been destroyed during the wait.
    if (!img) co_return;
    img->setSprite(sprite);
    if (autoSetSize) img->setNativeSize();
}

// Lets load exceptions through to the awaiter. A load that gives no texture without throwing still
// reaches setTexture, which then receives null.
eng::Task<void> TextureTask(eng::Ref<eng::RawImage> img, std::string name) {
    std::shared_ptr<eng::Texture> texture;
    if (AppSetting::UseNewRes) {
        auto h = co_await NewResLoadHelper::LoadTextureAsync(name);
        texture = std::dynamic_pointer_cast<eng::Texture>(h ? h->mainObject() : nullptr);
    } else {
        texture = co_await LoadHelper::LoadTexture(name);
    }
    if (img) img->setTexture(std::move(texture));
}

void Effects(eng::Graphic& g, bool on) {
    if (auto* o = g.object().get<eng::Outline>()) o->setEnabled(on);
    if (auto* s = g.object().get<eng::Shadow>()) s->setEnabled(on);
}

void ForImages(eng::Button* btn, const std::function<void(eng::Image*)>& fn) {
    if (!btn || btn->destroyed()) return;
    if (auto* own = btn->object().get<eng::Image>()) fn(own);
    for (auto* img : btn->object().getAllInChildren<eng::Image>()) fn(img);
}

}  // namespace

bool UIExtension::Live(const void* target, const char* what) {
    if (target) return true;
    CLog::Error(std::string("UIExtension: ") + what + "为空，未绑定");
    return false;
}

// An empty action still takes the slot: the lambda then does nothing, which silences an earlier
// click binding on the object.
void UIExtension::AddClick(eng::Object* target, std::function<void()> action) {
    if (!Live(target, "点击对象")) return;
    EventListener::Get(target)->onClick = [action](eng::PointerEvent&) {
        if (action) action();
    };
}

void UIExtension::AddClick(eng::Object* target, PointerDataArgDelegate action, std::any arg) {
    if (!Live(target, "点击对象")) return;
    EventListener::Get(target)->onClick = [action, arg](eng::PointerEvent& e) {
        if (action) action(arg, e);
    };
}

// Adds to the button's listeners, so binding twice runs both actions and sends the message twice
// per click. An empty action is refused because the listener calls it unchecked. The message
// follows the action and is not sent if the action throws.
void UIExtension::AddClick(eng::Button* btn, std::function<void()> action) {
    if (!Live(btn, "按钮")) return;
    if (!action) {
        CLog::Error("UIExtension: 按钮点击回调为空，未绑定");
        return;
    }
    btn->onClick.addListener([action, btn] {
        action();
        MsgDispatcher::SendMessage(GlobalEventType::GF_UIButtonClick, Args::Of(btn));
    });
}

// The AddChange forms log a null control but ignore an empty action silently, and each successful
// call adds one more listener.
void UIExtension::AddChange(eng::Dropdown* dropdown, std::function<void(int)> action) {
    if (Live(dropdown, "下拉框") && action) dropdown->onValueChanged.addListener(std::move(action));
}

void UIExtension::AddChange(eng::Toggle* toogle, std::function<void(bool, eng::Toggle*)> action) {
    if (!Live(toogle, "开关") || !action) return;
    toogle->onValueChanged.addListener([action, toogle](bool isOn) { action(isOn, toogle); });
}

void UIExtension::AddChange(eng::ScrollView* scroll, std::function<void(eng::Vec2)> action) {
    if (Live(scroll, "滚动视图") && action) scroll->onValueChanged.addListener(std::move(action));
}

void UIExtension::AddChange(eng::Slider* slider, std::function<void(float)> action) {
    if (Live(slider, "滑动条") && action) slider->onValueChanged.addListener(std::move(action));
}

void UIExtension::AddChange(eng::InputField* field, std::function<void(std::string)> action) {
    if (Live(field, "输入框") && action) field->onValueChanged.addListener(std::move(action));
}

void UIExtension::AddDragEnd(eng::Object* target, std::function<void()> action) {
    if (!Live(target, "拖拽对象")) return;
    // Get also stores its second argument in the listener, so the empty any here wipes an arg set
    // earlier on this object.
    DragEventListener::Get(target, std::any())->onEndDrag = [action](eng::PointerEvent&) {
        if (action) action();
    };
}

namespace {
// Drops the event and guards against an empty action. The returned delegate is itself never empty,
// so binding an empty action fills the slot with a no-op.
EventListener::PointerDataDelegate Plain(std::function<void()> action) {
    return [action = std::move(action)](eng::PointerEvent&) {
        if (action) action();
    };
}
}  // namespace

void UIExtension::AddEnter(eng::Object* target, std::function<void()> action) {
    if (Live(target, "进入对象")) EventListener::Get(target)->onEnter = Plain(std::move(action));
}

void UIExtension::AddDown(eng::Object* target, std::function<void()> action) {
    if (Live(target, "按下对象")) EventListener::Get(target)->onDown = Plain(std::move(action));
}

void UIExtension::AddUp(eng::Object* target, std::function<void()> action) {
    if (Live(target, "抬起对象")) EventListener::Get(target)->onUp = Plain(std::move(action));
}

void UIExtension::AddExit(eng::Object* target, std::function<void()> action) {
    if (Live(target, "离开对象")) EventListener::Get(target)->onExit = Plain(std::move(action));
}

void UIExtension::SetSprite(eng::Image* img, const std::string& spriteName,
                            const std::string& uiAtlas, bool autoSetSize) {
    if (img && !img->destroyed())
        AtlasSprite(img, nullptr, spriteName, uiAtlas, autoSetSize, false);
}

// Leads to LoadAssetNow only when UseNewRes is off; otherwise this acts just as SetSprite does.
void UIExtension::SetSpriteNow(eng::Image* img, const std::string& spriteName,
                               const std::string& uiAtlas, bool autoSetSize) {
    if (img && !img->destroyed()) AtlasSprite(img, nullptr, spriteName, uiAtlas, autoSetSize, true);
}

void UIExtension::SetSpriteImage(eng::SpriteRenderer* img, const std::string& spriteName,
                                 const std::string& uiAtlas) {
    if (img && !img->destroyed()) AtlasSprite(nullptr, img, spriteName, uiAtlas, false, false);
}

// The load's callback sets the sprite; the returned handle is for the caller. With autoRelease
// false nothing here releases it.
std::shared_ptr<IResCallBackInfo> UIExtension::SetSpriteForNewRes(eng::Image* img,
                                                                  const std::string& spriteName,
                                                                  const std::string& uiAtlas,
                                                                  bool autoSetSize,
                                                                  bool autoRelease) {
    if (!img) return nullptr;
    if (!AppSetting::UseNewRes) {
        CLog::Error("此接口只支持新资源加载");
        return nullptr;
    }
    return PackageAtlasSprite(img, spriteName, uiAtlas, autoSetSize, autoRelease);
}

// The unnamed bool is autoSetSize, ignored because renderers are not resized here.
std::shared_ptr<IResCallBackInfo> UIExtension::SetSpriteImageForNewRes(
    eng::SpriteRenderer* spriteRenderer, const std::string& spriteName, const std::string& uiAtlas,
    bool, bool autoRelease) {
    if (!spriteRenderer) return nullptr;
    if (!AppSetting::UseNewRes) {
        CLog::Error("此接口只支持新资源加载");
        return nullptr;
    }
    return PackageAtlasSprite(spriteRenderer, spriteName, uiAtlas, false, autoRelease);
}

void UIExtension::SetTexturesSprite(eng::Image* img, const std::string& assetBundleName,
                                    bool autoSetSize) {
    if (!img || img->destroyed()) return;
    UpdateManager::StartRoutine(
        TextureSprite(eng::Ref<eng::Image>(img), assetBundleName, autoSetSize, false));
}

void UIExtension::SetTexturesSpriteForAll(eng::Image* img, const std::string& assetBundleName,
                                          bool autoSetSize) {
    if (!img || img->destroyed()) return;
    UpdateManager::StartRoutine(
        TextureSprite(eng::Ref<eng::Image>(img), assetBundleName, autoSetSize, true));
}

void UIExtension::SetTextures(eng::RawImage* img, const std::string& imgName) {
    if (!img || img->destroyed()) return;
    auto task = TextureTask(eng::Ref<eng::RawImage>(img), imgName);
    // The task goes in as a parameter, not a capture: parameters are moved into the coroutine's
    // frame, while the temporary lambda and its captures are gone when this statement ends. The
    // wrapper turns a load exception into an error line.
    UpdateManager::StartRoutine([](eng::Task<void> t) -> eng::Routine {
        try {
            co_await t;
        } catch (const std::exception& e) {
            CLog::Error(std::string("图片加载失败[") + e.what() + "]");
        }
    }(std::move(task)));
}

// Unlike SetTextures, this passes a load exception on to the awaiting caller. A null or destroyed
// image completes without loading.
eng::Task<void> UIExtension::SetTexturesAwait(eng::RawImage* img, const std::string& imgName) {
    if (!img || img->destroyed()) co_return;
    co_await TextureTask(eng::Ref<eng::RawImage>(img), imgName);
}

// Ungreying sets a null material, which also removes a light or flash material set before. A grey
// material that fails to load has the same effect.
void UIExtension::SetGray(eng::Image* img, bool isGray) {
    if (img && !img->destroyed()) img->setMaterial(isGray ? GrayMaterial() : nullptr);
}

void UIExtension::SetGray(eng::Object* target, bool isGray) {
    if (!target || target->destroyed()) return;
    for (auto* g : target->getAllInChildren<eng::Graphic>()) {
        if (!g->maskable) continue;
        // Outline and shadow go off with grey and come on without it, whatever state they had
        // before.
        Effects(*g, !isGray);
        g->setMaterial(isGray ? GrayMaterial() : nullptr);
    }
}

// Covers images only: unlike the object form, it leaves outlines and shadows as they are and does
// not look at maskable.
void UIExtension::SetGray(eng::Button* btn, bool isGray) {
    ForImages(btn, [isGray](eng::Image* img) { SetGray(img, isGray); });
}

void UIExtension::SetGrayByUIMark(eng::Image* img, bool isGray) {
    if (img && !img->destroyed()) img->setMaterial(isGray ? MarkGrayMaterial() : nullptr);
}

// Picks the same maskable graphics as SetGray but leaves their outlines and shadows alone.
void UIExtension::SetGrayByUIMark(eng::Object* target, bool isGray) {
    if (!target || target->destroyed()) return;
    for (auto* g : target->getAllInChildren<eng::Graphic>())
        if (g->maskable) g->setMaterial(isGray ? MarkGrayMaterial() : nullptr);
}

void UIExtension::SetLight(eng::Image* img, bool isLight, float bright) {
    if (!img || img->destroyed()) return;
    if (!isLight) return img->setMaterial(nullptr);
    auto material = LightMaterial();
    img->setMaterial(material);
    // The material is shared, so the brightness applies to every image showing it: lighting one
    // image at 1.5 and then another at 2 leaves both at 2.
    if (material) material->setFloat("_Bright", bright);
}

void UIExtension::SetLight(eng::Button* btn, bool isLight) {
    ForImages(btn, [isLight](eng::Image* img) { SetLight(img, isLight, kDefaultBright); });
}

void UIExtension::Setflash(eng::Image* img, bool isFlash) {
    if (img && !img->destroyed()) img->setMaterial(isFlash ? FlashMaterial() : nullptr);
}

void UIExtension::Setflash(eng::Button* btn, bool isFlash) {
    ForImages(btn, [isFlash](eng::Image* img) { Setflash(img, isFlash); });
}

void UIExtension::CloseAllLight(eng::Image* img) {
    if (img && !img->destroyed()) img->setMaterial(nullptr);
}

// Only the image on the button's own object gets the threshold; a button without one is left
// unchanged.
void UIExtension::AlphaUnClick(eng::Button* btn) {
    if (!btn || btn->destroyed()) return;
    if (auto* img = btn->object().get<eng::Image>())
        img->alphaHitTestMinimumThreshold = kAlphaHitThreshold;
}

void UIExtension::SetDefultFont(eng::Text* text) {
    if (text && !text->destroyed() && !text->font()) text->setFont(DefaultFont());
}

// Keeps the order of children() and leaves out destroyed ones. The pointers are borrowed and last
// no longer than the child objects. A null target gives an empty list.
std::vector<eng::Transform*> UIExtension::GetChildrenTransform(eng::Object* target) {
    std::vector<eng::Transform*> out;
    if (!target) return out;
    for (auto& c : target->children())
        if (!c->destroyed()) out.push_back(&c->transform());
    return out;
}

// A null rect gives four zero points, which a caller can't tell from real corners at the origin.
std::array<eng::Vec2, 4> UIExtension::GetRect4ScreenPointPoint(eng::RectTransform* rect,
                                                               eng::Camera* camera) {
    std::array<eng::Vec2, 4> out{};
    if (!rect) return out;
    eng::Vec2 s = rect->size();
    // A 200 x 100 rect gives (-100, 50), (-100, -50), (100, 50) and (100, -50), before the
    // transform's position, rotation and scale.
    const eng::Vec2 local[4] = {
        {-s.x / 2, s.y / 2}, {-s.x / 2, -s.y / 2}, {s.x / 2, s.y / 2}, {s.x / 2, -s.y / 2}};
    for (int i = 0; i < 4; ++i) {
        eng::Vec3 world = rect->transform().transformPoint({local[i].x, local[i].y, 0});
        // The world depth is replaced by 0 before projecting, so the camera sees each corner on
        // the z = 0 plane.
        eng::Vec3 screen = camera ? camera->worldToScreenPoint({world.x, world.y, 0}) : world;
        out[static_cast<std::size_t>(i)] = {screen.x, screen.y};
    }
    return out;
}

// This and the accessors below return null when the load fails, so callers must accept a null
// result.
std::shared_ptr<eng::Material> UIExtension::GrayMaterial() {
    return Builtin(shared().gray, "Materials/UIGray");
}
std::shared_ptr<eng::Material> UIExtension::MarkGrayMaterial() {
    return Builtin(shared().markGray, "Materials/UIMarkGray");
}
std::shared_ptr<eng::Material> UIExtension::LightMaterial() {
    return Builtin(shared().light, "Materials/UILight");
}
std::shared_ptr<eng::Material> UIExtension::FlashMaterial() {
    return Builtin(shared().flash, "Materials/UIFlash");
}
std::shared_ptr<eng::Font> UIExtension::DefaultFont() {
    return Builtin(shared().font, "Font/SIMHEI");
}

}  // namespace gf
