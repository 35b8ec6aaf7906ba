/*
 * Turns the outlet list on a template's root into a map from name to scene object and answers
 * lookups from it. ReadOutlets does the conversion for UIObject, which receives a failure as text,
 * and for OutletObjects, which logs it and stays usable with an empty table.
 */
#include "framework/ui/window/ui_outlet.h"

#include "framework/data/clog.h"

namespace gf {

void OutletInfo::fields(eng::Fields& f) {
    f.field("Name", Name);
    f.field("ComponentType", ComponentType);
    f.field("Object", Object);
    f.field("Component", Component);
}

void SpriteAtlasList::fields(eng::Fields& f) {
    f.field("AtlasList", AtlasList);
}

bool ReadOutlets(eng::Object& root, OutletTable& table, std::string& error) {
    auto* outlet = root.get<IUIoutlet>();
    if (!outlet) {
        error = "[" + root.name() + "]对象未挂载Outlet组件";
        return false;
    }
    for (const OutletInfo& info : outlet->OutletInfos()) {
        // For entries a, b, a the third fails and the first two are dropped again. Names already
        // in the table count as duplicates too, so pass an empty one.
        if (table.count(info.Name)) {
            table.clear();
            error = "[" + root.name() + "]的UIOutlet中有相同的名字:" + info.Name;
            return false;
        }
        table.emplace(info.Name, info.Object);
    }
    return true;
}

OutletObjects::OutletObjects(eng::Object* object) {
    if (!object) return;
    name_ = object->name();
    if (!object->get<IUIoutlet>()) {
        CLog::Warning("[" + name_ + "]对象未挂载Outlet组件");
        return;
    }
    if (!ReadOutlets(*object, table_, error_)) CLog::Error(error_);
}

eng::Object* OutletObjects::GetGameObject(std::string_view name) const {
    auto it = table_.find(name);
    if (it == table_.end()) {
        CLog::Warning("在[" + name_ +
                      "]未找到GameObject对象,请在UIOutlet中设置:" + std::string(name));
        return nullptr;
    }
    return it->second.get();
}

void OutletObjects::Dispose() {
    // error_ is kept, so Error() still returns the text of a failed read.
    name_.clear();
    table_.clear();
}

}  // namespace gf
