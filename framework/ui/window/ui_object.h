// UIObject: a plain object (not a component) wrapping one scene object of a window or a view.
// Binding indexes the template's outlets by name and runs the creation hooks in a fixed order:
//
//   Normalize -> (outlets) -> InitializeComponent -> Initialize -> VisibleBefore -> VisibleImp
//   -> InitializeSkin -> Awake
//
// Visibility follows the framework's rule: a hidden object stays active with scale (0,0,0).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/window/ui_outlet.h"

namespace gf {

// The framework's visibility operation: activates the object, scale (1,1,1) or (0,0,0).
void SetVisibleByScale(eng::Object* object, bool visible);

class UIObject {
public:
    UIObject() = default;
    UIObject(const UIObject&) = delete;
    UIObject& operator=(const UIObject&) = delete;
    virtual ~UIObject() = default;

    // Hooks, in slot order.
    virtual void InitializeComponent() {}
    virtual void Normalize();
    virtual void VisibleBefore(bool) {}
    virtual void VisibleImp(bool visible);
    virtual void InitializeSkin() {}
    virtual void Initialize() {}
    virtual void Awake() {}
    // Forgets the object and the outlets; marks this disposed.
    virtual void Dispose();

    // Binds object; false with error (naming the object) when its outlets cannot be read: no
    // outlet component, or a name used twice. Nothing is bound then.
    bool initGameObject(eng::Object* object, std::string* error = nullptr);

    void SetVisible(bool visible);
    bool IsVisible() const { return m_isVisible; }

    // The outlet of that name; an error line and nothing when it is missing.
    eng::Object* Get(std::string_view name) const;
    template <class T>
    T* Get(std::string_view name) const {
        eng::Object* o = Get(name);
        return o ? o->get<T>() : nullptr;
    }
    // Component T of the descendant at path under parent (the bound object when none).
    template <class T>
    T* GetComponen(std::string_view path, eng::Object* parent = nullptr) const {
        eng::Object* found = FindBelow(path, parent);
        T* t = found ? found->get<T>() : nullptr;
        if (!t) ReportMissing(path, parent, T::kTypeName);
        return t;
    }
    void HideAllObject();
    void ShowObject(std::initializer_list<eng::Object*> objects);
    // Sprites by atlas name are set through the asset-package mode, which this build does not run.
    void SetSprite(eng::Image* image, const std::string& spriteName, const std::string& atlasName,
                   bool autoSetSize);
    void ReleaseDynamicResLoad() {}

    OutletTable objectList;
    eng::Ref<eng::Object> gameObject;
    eng::Ref<eng::RectTransform> rectTransform;
    bool m_isVisible = true;
    bool isInstance = false;
    bool m_isDispose = false;
    int useSkinId = 0;

    eng::Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }

private:
    eng::Object* FindBelow(std::string_view path, eng::Object* parent) const;
    void ReportMissing(std::string_view path, eng::Object* parent, std::string_view type) const;
};

}  // namespace gf
