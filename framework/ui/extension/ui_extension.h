// UIExtension: how windows, list items and views wire up their controls and fill their pictures.
//
//   gf::UIExtension::AddClick(closeButton, [this] { Close(); });  // then "GF_UIButtonClick"
//   gf::UIExtension::AddClick<int>(cardObject, [](int i) { Pick(i); }, 3);
//   gf::UIExtension::AddDown(board, [] { ... });
//   gf::UIExtension::SetSprite(icon, "btn_ok", "Common", true);   // atlas "UIAtlas/Common"
//   gf::UIExtension::SetGray(button, true);                        // the shared grey material
//
// Pointer bindings (click, enter, exit, down, up, drag end) go to the object's EventListener or
// DragEventListener, one callback per slot: a new binding replaces the slot. Button clicks and
// control value events are added to the control's own listeners. Arguments are captured by
// value when binding. A missing target binds nothing (error line). Main thread only.
#pragma once

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/types.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/render/camera.h"
#include "engine/render/world_renderers.h"
#include "engine/ui/controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/events.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "framework/resources/resources_info.h"

namespace gf {

class UIExtension {
public:
    using PointerDataArgDelegate = std::function<void(const std::any& arg, eng::PointerEvent&)>;
    static constexpr float kDefaultBright = 1.5f;
    static constexpr float kAlphaHitThreshold = 0.3f;

    // Click on any object (press and release on it).
    static void AddClick(eng::Object* target, std::function<void()> action);
    template <class T1>
    static void AddClick(eng::Object* target, std::function<void(std::type_identity_t<T1>)> action,
                         T1 first) {
        if (action)
            AddClick(target, [action, first] { action(first); });
        else
            AddClick(target, std::function<void()>());
    }
    template <class T1, class T2>
    static void AddClick(
        eng::Object* target,
        std::function<void(std::type_identity_t<T1>, std::type_identity_t<T2>)> action, T1 first,
        T2 second) {
        if (action)
            AddClick(target, [action, first, second] { action(first, second); });
        else
            AddClick(target, std::function<void()>());
    }
    static void AddClick(eng::Object* target, PointerDataArgDelegate action, std::any arg);
    // The same on the object of a component (a button among them: see the next form).
    static void AddClick(eng::Component* target, std::function<void()> action) {
        AddClick(ObjectOf(target), std::move(action));
    }
    template <class T1>
    static void AddClick(eng::Component* target,
                         std::function<void(std::type_identity_t<T1>)> action, T1 first) {
        AddClick<T1>(ObjectOf(target), std::move(action), std::move(first));
    }
    template <class T1, class T2>
    static void AddClick(
        eng::Component* target,
        std::function<void(std::type_identity_t<T1>, std::type_identity_t<T2>)> action, T1 first,
        T2 second) {
        AddClick<T1, T2>(ObjectOf(target), std::move(action), std::move(first), std::move(second));
    }
    static void AddClick(eng::Component* target, PointerDataArgDelegate action, std::any arg) {
        AddClick(ObjectOf(target), std::move(action), std::move(arg));
    }
    // The button's own click event (added): action, then "GF_UIButtonClick" with [btn].
    static void AddClick(eng::Button* btn, std::function<void()> action);

    static void AddChange(eng::Dropdown* dropdown, std::function<void(int)> action);
    static void AddChange(eng::Toggle* toogle, std::function<void(bool, eng::Toggle*)> action);
    static void AddChange(eng::ScrollView* scroll, std::function<void(eng::Vec2)> action);
    static void AddChange(eng::Slider* slider, std::function<void(float)> action);
    static void AddChange(eng::InputField* field, std::function<void(std::string)> action);

    static void AddDragEnd(eng::Object* target, std::function<void()> action);
    static void AddEnter(eng::Object* target, std::function<void()> action);
    static void AddDown(eng::Object* target, std::function<void()> action);
    static void AddUp(eng::Object* target, std::function<void()> action);
    static void AddExit(eng::Object* target, std::function<void()> action);
    static void AddEnter(eng::Component* target, std::function<void()> action) {
        AddEnter(ObjectOf(target), std::move(action));
    }
    static void AddExit(eng::Component* target, std::function<void()> action) {
        AddExit(ObjectOf(target), std::move(action));
    }

    // Sprites from the atlas "UIAtlas/<uiAtlas>", set when it arrives (an image destroyed by
    // then is left alone). A failed load warns "图集[<uiAtlas>]加载失败"; a missing sprite name
    // sets no sprite.
    static void SetSprite(eng::Image* img, const std::string& spriteName,
                          const std::string& uiAtlas, bool autoSetSize);
    static void SetSpriteNow(eng::Image* img, const std::string& spriteName,
                             const std::string& uiAtlas, bool autoSetSize);
    static void SetSpriteImage(eng::SpriteRenderer* img, const std::string& spriteName,
                               const std::string& uiAtlas);
    // Asset-package mode only; this build refuses them with an error line and gives none.
    static std::shared_ptr<IResCallBackInfo> SetSpriteForNewRes(eng::Image* img,
                                                                const std::string& spriteName,
                                                                const std::string& uiAtlas,
                                                                bool autoSetSize, bool autoRelease);
    static std::shared_ptr<IResCallBackInfo> SetSpriteImageForNewRes(
        eng::SpriteRenderer* spriteRenderer, const std::string& spriteName,
        const std::string& uiAtlas, bool autoSetSize, bool autoRelease);
    // A texture "Textures/<assetBundleName>" as a whole-texture sprite (across frames).
    static void SetTexturesSprite(eng::Image* img, const std::string& assetBundleName,
                                  bool autoSetSize);
    // A sprite of any texture bundle path with its extension ("bg/sky.png").
    static void SetTexturesSpriteForAll(eng::Image* img, const std::string& assetBundleName,
                                        bool autoSetSize);
    static void SetTextures(eng::RawImage* img, const std::string& imgName);
    static eng::Task<void> SetTexturesAwait(eng::RawImage* img, const std::string& imgName);

    // Shared materials: every element that shows one uses the same material object.
    static void SetGray(eng::Image* img, bool isGray);
    static void SetGray(eng::Object* target, bool isGray);
    static void SetGray(eng::Button* btn, bool isGray);
    static void SetGrayButton(eng::Button*, bool) {}
    static void SetGrayByUIMark(eng::Image* img, bool isGray);
    static void SetGrayByUIMark(eng::Object* target, bool isGray);
    static void SetLight(eng::Image* img, bool isLight, float bright);
    static void SetLight(eng::Image* img, bool isLight) { SetLight(img, isLight, kDefaultBright); }
    static void SetLight(eng::Button* btn, bool isLight);
    static void Setflash(eng::Image* img, bool isFlash);
    static void Setflash(eng::Button* btn, bool isFlash);
    static void CloseAllLight(eng::Image* img);
    // Presses on the button's pixels below alpha 0.3 miss it.
    static void AlphaUnClick(eng::Button* btn);
    template <class T>
    static void SetAlpha(T* graphic, float alpha) {
        if (!graphic) return;
        auto c = graphic->color();
        c.a = alpha;
        graphic->setColor(c);
    }
    static void SetDefultFont(eng::Text* text);

    // Dispose() on each item in order, then an empty list.
    template <class P>
    static void Dispose(std::vector<P>& items) {
        for (auto& item : items)
            if (item) item->Dispose();
        items.clear();
    }
    static std::vector<eng::Transform*> GetChildrenTransform(eng::Object* target);
    // Screen points of a w x h box centred on the rect's origin: top-left, bottom-left,
    // top-right, bottom-right. No camera: an overlay canvas (world = screen).
    static std::array<eng::Vec2, 4> GetRect4ScreenPointPoint(eng::RectTransform* rect,
                                                             eng::Camera* camera);

    // The shared assets, loaded from the built-in resources on first use.
    static std::shared_ptr<eng::Material> GrayMaterial();
    static std::shared_ptr<eng::Material> MarkGrayMaterial();
    static std::shared_ptr<eng::Material> LightMaterial();
    static std::shared_ptr<eng::Material> FlashMaterial();
    static std::shared_ptr<eng::Font> DefaultFont();

private:
    static eng::Object* ObjectOf(eng::Component* c) {
        return c && !c->destroyed() ? &c->object() : nullptr;
    }
    static bool Live(const void* target, const char* what);
};

}  // namespace gf
