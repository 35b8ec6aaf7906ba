// Stable full type names ("gf::UIModule", "game::ProcedureStartGame") for keys and log lines.
//
//   gf::TypeName<gf::FsmManager>()      // "gf::FsmManager", the static type
//   gf::TypeNameOf(*state)              // the dynamic type of a polymorphic object
//   gf::ShortTypeName("gf::UIModule")   // "UIModule"
//
// Both forms come from the compiler's type information, demangled once per type, so a name
// taken from a template argument always equals the name taken from an object of that type.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace gf {

// The demangled name of a type; cached, callable from any thread.
const std::string& DemangledName(const std::type_info& info);

template <class T>
const std::string& TypeName() {
    static const std::string& name = DemangledName(typeid(T));
    return name;
}

template <class T>
const std::string& TypeNameOf(const T& object) {
    return DemangledName(typeid(object));
}

// The class name without its namespaces.
std::string_view ShortTypeName(std::string_view fullName);

}  // namespace gf
