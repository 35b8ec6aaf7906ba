#include "engine/core/files/safe_path.h"

namespace eng {

bool staysInside(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.front() == '\\') return false;
    if (p.find('\0') != std::string_view::npos) return false;
    if (p.size() >= 2 && p[1] == ':') return false;  // a drive letter
    // No ".." component at all: "a/../b" stays inside, but no name needs it.
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = p.size();
        if (p.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0:", 4)) == std::string_view::npos;
}

}  // namespace eng
