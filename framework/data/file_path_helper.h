// FilePathHelper: parts of a path name, each the first match of one fixed pattern.
//
//   GetExName("a\\b\\c.txt") == "txt"   GetFileName("a/b/c.txt") == "c.txt"
//   GetPackName("a\\pack") == "pack"     GetTableName("a\\table.bytes") == "table"
//   RemoveExName("c.txt.bak") == "c"
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gf {

class FilePathHelper {
public:
    static std::optional<std::string> GetExName(std::string_view path);
    static std::optional<std::string> GetFileName(std::string_view path);
    static std::optional<std::string> GetPackName(std::string_view path);
    static std::optional<std::string> GetTableName(std::string_view path);
    // The path itself when nothing matches.
    static std::string RemoveExName(std::string_view path);
};

}  // namespace gf
