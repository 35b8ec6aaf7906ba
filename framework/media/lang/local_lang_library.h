// A scene marker of the language libraries a build carries; while active it writes every
// frame whether the English library is among them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "framework/kernel/core/lang_types.h"

namespace eng {
class ComponentRegistry;
}

namespace gf {

class LocalLangLibrary : public eng::Component {
    ENG_COMPONENT(LocalLangLibrary)
public:
    LocalELangLibrary localLibrary = LangBit(ELangType::ZH_CN);
    void fields(eng::Fields& f) override;

protected:
    void update() override;
};

// The language module's scene components.
void RegisterLangComponents(eng::ComponentRegistry& registry);

}  // namespace gf
