/*
 * Binds a scene object to a plain wrapper and shows or hides it through its scale. initGameObject
 * reads the outlets, stores the references and runs the hooks; SetVisible later repeats the
 * VisibleBefore and VisibleImp pair. Get and HideAllObject work on the table filled at binding, so
 * they find nothing before it or after Dispose.
 */
#include "framework/ui/window/ui_object.h"

#include "framework/data/clog.h"
#include "framework/ui/window/ui_lang.h"

namespace gf {

void SetVisibleByScale(eng::Object* object, bool visible) {
    if (!object) return;
    if (!object->activeSelf()) object->setActive(true);
    // Hiding activates the object too, so a hidden object's active flag says nothing about
    // visibility.
    object->transform().setLocalScale(visible ? eng::Vec3{1, 1, 1} : eng::Vec3{});
}

void UIObject::Normalize() {
    if (gameObject) gameObject->transform().setLocalScale({1, 1, 1});
}

void UIObject::VisibleImp(bool visible) {
    if (gameObject) SetVisibleByScale(gameObject.get(), visible);
}

void UIObject::Dispose() {
    gameObject.reset();
    rectTransform.reset();
    objectList.clear();
    // isInstance and m_isVisible keep their values, so m_isDispose is the flag that tells a
    // disposed object from a bound one.
    m_isDispose = true;
}

bool UIObject::initGameObject(eng::Object* object, std::string* error) {
    if (!object) {
        if (error) *error = "没有可绑定的对象";
        return false;
    }
    // Outlets first, so a template that cannot be bound leaves this object untouched.
    OutletTable outlets;
    std::string why;
    if (!ReadOutlets(*object, outlets, why)) {
        if (error) *error = why;
        return false;
    }
    gameObject = eng::Ref<eng::Object>(object);
    // Runs before rectTransform and objectList are assigned, so an override can rely on gameObject
    // but not on Get.
    Normalize();
    rectTransform = eng::Ref<eng::RectTransform>(object->get<eng::RectTransform>());
    objectList = std::move(outlets);
    object->setActive(true);
    isInstance = true;
    // Language-bound texts set themselves when they start, a frame after the window is first
    // drawn: set them now, so no frame shows the template's own text.
    for (IUILang* text : object->getAllInChildren<IUILang>(true)) text->Refresh();
    InitializeComponent();
    Initialize();
    // A value given to m_isVisible before this point, even in Initialize, decides the first state.
    // Writing it back undoes changes the two hooks make to the field.
    bool v = m_isVisible;
    VisibleBefore(v);
    VisibleImp(v);
    m_isVisible = v;
    InitializeSkin();
    Awake();
    return true;
}

void UIObject::SetVisible(bool visible) {
    VisibleBefore(visible);
    VisibleImp(visible);
    m_isVisible = visible;
}

eng::Object* UIObject::Get(std::string_view name) const {
    auto it = objectList.find(name);
    if (it == objectList.end()) {
        CLog::Error("未找到GameObject对象,请在UIOutlet中设置:" + std::string(name));
        return nullptr;
    }
    // An entry kept without an object gives null here with no error line; only an unknown name is
    // logged.
    return it->second.get();
}

eng::Object* UIObject::FindBelow(std::string_view path, eng::Object* parent) const {
    eng::Object* root = parent ? parent : gameObject.get();
    return root ? root->find(path) : nullptr;
}

void UIObject::ReportMissing(std::string_view path, eng::Object* parent,
                             std::string_view type) const {
    eng::Object* root = parent ? parent : gameObject.get();
    CLog::Error("父对象[" + (root ? root->name() : std::string("null")) + "],子路径[" +
                std::string(path) + "]下未找到[" + std::string(type) + "]类型的对象");
}

void UIObject::HideAllObject() {
    for (auto& [name, object] : objectList) SetVisibleByScale(object.get(), false);
}

void UIObject::ShowObject(std::initializer_list<eng::Object*> objects) {
    for (eng::Object* o : objects) SetVisibleByScale(o, true);
}

void UIObject::SetSprite(eng::Image*, const std::string&, const std::string&, bool) {
    CLog::Error("仅支持新资源加载");
}

}  // namespace gf
