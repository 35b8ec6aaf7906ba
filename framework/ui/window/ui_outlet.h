// Outlets: a table on a template's root that names the scene objects code looks up, so code
// finds them by name instead of by path.
//
//   {"type": "UIOutlet", "fields": {"OutletInfos": [
//       {"Name": "content", "ComponentType": "Text", "Object": "Panel/Content"}]}}
//
//   gf::OutletObjects outlets(dialog);                 // name -> object
//   auto* text = outlets.GetComponen<eng::Text>("content");
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/types.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace gf {

struct OutletInfo {
    std::string Name;
    std::string ComponentType;  // what the author meant to reach; not read
    eng::Ref<eng::Object> Object;
    // An entry authored with a component instead of an object: kept under its name, as no object.
    eng::Ref<eng::Component> Component;
    void fields(eng::Fields& f);
};

class IUIoutlet {
public:
    virtual ~IUIoutlet() = default;
    virtual eng::Object* MgameObject() = 0;
    virtual const std::vector<OutletInfo>& OutletInfos() const = 0;
};

class UIOutlet : public eng::Component, public IUIoutlet {
    ENG_COMPONENT(UIOutlet)
public:
    std::vector<OutletInfo> outletInfos;
    void fields(eng::Fields& f) override { f.field("OutletInfos", outletInfos); }
    eng::Object* MgameObject() override { return &object(); }
    const std::vector<OutletInfo>& OutletInfos() const override { return outletInfos; }
};

// Atlases a template keeps referenced; nothing reads the list.
class SpriteAtlasList : public eng::Component {
    ENG_COMPONENT(SpriteAtlasList)
public:
    std::vector<eng::AssetRef<eng::SpriteAtlas>> AtlasList;
    void fields(eng::Fields& f) override;
};

using OutletTable = std::map<std::string, eng::Ref<eng::Object>, std::less<>>;

// Fills table from the outlet component of root, in list order. False with error set when root
// has no outlet component or two entries share a name (the table is then left empty).
bool ReadOutlets(eng::Object& root, OutletTable& table, std::string& error);

// The outlets of an object as a table of its own.
class OutletObjects {
public:
    OutletObjects() = default;
    // Without an outlet component: a warning and an empty table; a duplicate name: an error.
    explicit OutletObjects(eng::Object* object);

    eng::Object* GetGameObject(std::string_view name) const;
    template <class T>
    T* GetComponen(std::string_view name) const {
        eng::Object* o = GetGameObject(name);
        return o ? o->get<T>() : nullptr;
    }
    const OutletTable& Table() const { return table_; }
    const std::string& Error() const { return error_; }
    void Dispose();

private:
    std::string name_;
    OutletTable table_;
    std::string error_;
};

}  // namespace gf
