#include "framework/data/file_path_helper.h"

#include "framework/data/regex.h"
#include "framework/data/string_tools.h"

namespace gf {

std::optional<std::string> FilePathHelper::GetExName(std::string_view path) {
    // The extension pattern looks behind over a run of any length:
    //   (?<=\\[^\\]+.)[^\\.]+$|(?<=/[^/]+.)[^/.]+$
    // PCRE2 takes only fixed-length look-behind, so each alternative is written with \K and a
    // lazy run (which finds the same leftmost start), and the earlier match of the two wins.
    if (path.empty()) return std::nullopt;
    static const Regex back("\\\\[^\\\\]+?.\\K[^\\\\.]+$");
    static const Regex slash("/[^/]+?.\\K[^/.]+$");
    auto a = back.first(path), b = slash.first(path);
    const auto* best = a && (!b || a->start <= b->start) ? &a : &b;
    if (!*best || (*best)->text.empty()) return std::nullopt;
    return (*best)->text;
}

std::optional<std::string> FilePathHelper::GetFileName(std::string_view path) {
    return StringTools::GetFirstMatch(path, "(?<=\\\\)[^\\\\]+$|(?<=/)[^/]+$");
}

std::optional<std::string> FilePathHelper::GetPackName(std::string_view path) {
    return StringTools::GetFirstMatch(path, "(?<=\\\\)[^\\\\\\.]+$");
}

std::optional<std::string> FilePathHelper::GetTableName(std::string_view path) {
    return StringTools::GetFirstMatch(path, "(?<=\\\\)[^\\\\\\.]+(?=\\.)");
}

std::string FilePathHelper::RemoveExName(std::string_view path) {
    return StringTools::GetFirstMatch(path, "[^\\.]+(?=\\.)").value_or(std::string(path));
}

}  // namespace gf
