/*
 * Builds the log line of one bridge call by pairing the argument names, split from their source
 * text, with the value texts by position.
 */
#include "sdk/core/android_call.h"

#include "framework/data/secret_mask.h"

namespace sdk {
namespace {

// "(a, b)" loses its brackets, then gives "a" and "b". The views point into the caller's text,
// which must outlive them.
std::vector<std::string_view> SplitNames(std::string_view list) {
    std::vector<std::string_view> names;
    if (!list.empty() && list.front() == '(') list.remove_prefix(1);
    if (!list.empty() && list.back() == ')') list.remove_suffix(1);
    while (!list.empty()) {
        auto comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (!name.empty()) names.push_back(name);
        // Without this break npos + 1 would wrap to 0 and the loop would never end.
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return names;
}

}  // namespace

std::string BridgeLine(std::string_view method, std::string_view argNames,
                       const std::vector<std::string>& values, const OptString* result) {
    std::string line = "调用安卓";
    line += method;
    line += result ? ":: " : ": ";
    auto names = SplitNames(argNames);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A value beyond the last name is written as a bare [value].
        std::string_view name = i < names.size() ? names[i] : std::string_view();
        line += name;
        line += "[";
        line += gf::IsSecretKey(name) ? std::string(gf::kMasked) : values[i];
        line += "]";
    }
    if (result) line += " 返回值为：[" + result->value_or("") + "]";
    return line;
}

}  // namespace sdk
