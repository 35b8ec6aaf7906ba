/*
 * Declares the registration call against a forward-declared registry, sparing includers the engine
 * header.
 */
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace gf {

// DynamicList.
void RegisterUIListComponents(eng::ComponentRegistry& registry);

}  // namespace gf
