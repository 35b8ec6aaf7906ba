// Code modules: the named tables of types a layer offers for discovery by other code (the
// data-manager pool looks for its managers in the game's module, the red-dot module for its
// triggers). A layer registers its module once at start-up, before anything looks it up.
//
//   gf::Utility::AssemblyUtility::Register({"game", {{"LevelManager", makeLevelManager, {tag}}}});
//   if (auto* game = gf::Utility::AssemblyUtility::LoadGameAssembly())
//       for (const auto& type : game->types) if (auto* tag = type.attribute<ModelRegister>()) ...
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gf::Utility {

struct CodeType {
    std::string fullName;
    std::function<std::shared_ptr<void>()> create;  // a new instance of the type
    std::vector<std::any> attributes;

    template <class A>
    const A* attribute() const {
        for (const auto& a : attributes)
            if (const A* found = std::any_cast<A>(&a)) return found;
        return nullptr;
    }
};

struct CodeModule {
    std::string name;
    std::vector<CodeType> types;  // in declaration order
};

class AssemblyUtility {
public:
    // The module name under which the game registers its own code.
    static constexpr std::string_view kGameModuleName = "game";

    // Replaces a module registered under the same name.
    static void Register(CodeModule module);
    static void Unregister(std::string_view name);
    // nullptr when no module has that name.
    static const CodeModule* LoadAssembly(std::string_view name);
    // The game's module; nullptr, with an error line on the engine log, when it is missing.
    static const CodeModule* LoadGameAssembly();
};

}  // namespace gf::Utility
