// A name in a GL extension list (names separated by spaces).
#pragma once

#include <string_view>

namespace eng {

inline bool extensionListed(const char* list, std::string_view name) {
    if (!list) return false;
    const std::string_view all(list);
    for (std::size_t at = all.find(name); at != std::string_view::npos;
         at = all.find(name, at + 1)) {
        const bool starts = at == 0 || all[at - 1] == ' ';
        const std::size_t end = at + name.size();
        if (starts && (end == all.size() || all[end] == ' ')) return true;
    }
    return false;
}

}  // namespace eng
