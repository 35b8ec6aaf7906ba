#include "framework/kernel/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

namespace gf {

const std::string& DemangledName(const std::type_info& info) {
    // Names never change for a type; the map only grows and its nodes stay put.
    static std::mutex mutex;
    static std::map<std::type_index, std::string> names;
    std::lock_guard lock(mutex);
    auto [it, added] = names.try_emplace(std::type_index(info));
    if (added) {
        int status = 0;
        std::unique_ptr<char, decltype(&std::free)> text(
            abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), &std::free);
        it->second = status == 0 && text ? text.get() : info.name();
    }
    return it->second;
}

std::string_view ShortTypeName(std::string_view fullName) {
    // Skip template arguments: the class name is the part after the last "::" outside "<...>".
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < fullName.size(); ++i) {
        char c = fullName[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth == 0 && c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':')
            start = i + 2;
    }
    return fullName.substr(start);
}

}  // namespace gf
