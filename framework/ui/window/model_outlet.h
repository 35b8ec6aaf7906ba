// Names for the nodes of a 3D model, and a press on a model turned into a callback.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/input/colliders.h"
#include "engine/ui/signal.h"

namespace gf {

struct ModelOutletInfo {
    std::string NodeName;
    eng::Ref<eng::Object> transform;
    void fields(eng::Fields& f) {
        f.field("NodeName", NodeName);
        f.field("transform", transform);
    }
};

class ModelOutlet : public eng::Component {
    ENG_COMPONENT(ModelOutlet)
public:
    std::vector<ModelOutletInfo> OutletInfos;
    void fields(eng::Fields& f) override { f.field("OutletInfos", OutletInfos); }

    // Read from the list on the first lookup; later changes of the list are not seen.
    eng::Object* GetNode(const std::string& name);
    template <class T>
    T* GetComponent(const std::string& name) {
        eng::Object* o = GetNode(name);
        return o ? o->get<T>() : nullptr;
    }

private:
    std::optional<std::map<std::string, eng::Ref<eng::Object>>> dicOutletInfo_;
};

class ModelClick : public eng::Component, public eng::MouseHandler {
    ENG_COMPONENT(ModelClick)
public:
    eng::Signal<> clickEvents;
    bool needCheck = true;
    void fields(eng::Fields& f) override { f.field("needCheck", needCheck); }

    virtual bool NeedCheck() const { return needCheck; }
    // Runs clickEvents unless the first touch lies over the interface and NeedCheck holds.
    virtual void OnClick();
    void onMouseDown() override { OnClick(); }
};

}  // namespace gf
