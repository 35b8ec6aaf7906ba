/*
 * Keeps one process-wide table of code modules by name. Lookups return pointers into it: they
 * survive other registrations, but registering the same name changes the module behind them and
 * unregistering leaves them dangling.
 */
#include "framework/kernel/global/assembly_utility.h"

#include <map>

#include "engine/core/log.h"

namespace gf::Utility {
namespace {

// Built on first use, so other files can register during static initialisation. std::less<> allows
// lookup by string_view without building a string.
std::map<std::string, CodeModule, std::less<>>& modules() {
    static std::map<std::string, CodeModule, std::less<>> table;
    return table;
}

}  // namespace

void AssemblyUtility::Register(CodeModule module) {
    std::string name = module.name;
    modules()[name] = std::move(module);
}

void AssemblyUtility::Unregister(std::string_view name) {
    if (auto it = modules().find(name); it != modules().end()) modules().erase(it);
}

const CodeModule* AssemblyUtility::LoadAssembly(std::string_view name) {
    auto it = modules().find(name);
    return it == modules().end() ? nullptr : &it->second;
}

const CodeModule* AssemblyUtility::LoadGameAssembly() {
    const CodeModule* game = LoadAssembly(kGameModuleName);
    if (!game) eng::log::error("加载游戏代码模块失败：", kGameModuleName);
    return game;
}

}  // namespace gf::Utility
