/*
 * Creates an item from a template, binds it and destroys it again. Both Instantiate overloads end
 * in InstantiateNoNewItem, which can also be called directly to bind an existing object.
 */
#include "framework/ui/window/base_item.h"

#include "engine/core/template.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/type_name.h"

namespace gf {

std::string BaseItem::UIPath() const {
    const std::string& full = TypeNameOf(*this);
    // Keeps the innermost namespace and the type: "a::b::Card" gives "b/Card", and a plain "Card"
    // stays as it is.
    auto last = full.rfind("::");
    if (last == std::string::npos) return full;
    std::string ns = full.substr(0, last);
    auto cut = ns.rfind("::");
    return (cut == std::string::npos ? ns : ns.substr(cut + 2)) + "/" + full.substr(last + 2);
}

void BaseItem::Dispose() {
    // Must precede the base Dispose, which forgets the object.
    if (gameObject) eng::destroy(gameObject.get());
    UIObject::Dispose();
}

bool BaseItem::Instantiate(eng::Object* templateObject, eng::Object* parent) {
    if (!templateObject) return false;
    eng::Ref<eng::Object> copy = eng::instantiate(*templateObject, eng::InstantiateOptions{});
    if (!copy) return false;
    copy->setParent(parent, false);
    return InstantiateNoNewItem(copy.get());
}

bool BaseItem::Instantiate(IUIoutlet* outlet, eng::Object* parent) {
    return Instantiate(outlet ? outlet->MgameObject() : nullptr, parent);
}

bool BaseItem::InstantiateNoNewItem(eng::Object* object) {
    std::string error;
    if (initGameObject(object, &error)) return true;
    // A failed binding is logged and reported as false, not thrown.
    CLog::Error(error);
    return false;
}

}  // namespace gf
