// BaseItem: a view inside a window (a list row, a card), made from a template under a parent
// and destroyed with its Dispose.
#pragma once

#include <string>

#include "framework/ui/window/ui_object.h"
#include "framework/ui/window/ui_outlet.h"

namespace gf {

class BaseItem : public UIObject {
public:
    virtual std::string UIPath() const;
    virtual void Refresh() {}
    // Destroys the bound object, then forgets it.
    void Dispose() override;

    // A copy of the template under parent (local pose kept), bound; false when it cannot be.
    bool Instantiate(eng::Object* templateObject, eng::Object* parent);
    bool Instantiate(IUIoutlet* outlet, eng::Object* parent);
    bool InstantiateNoNewItem(eng::Object* object);
};

}  // namespace gf
