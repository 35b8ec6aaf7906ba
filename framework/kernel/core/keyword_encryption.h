// The keyword table: renames game folders inside the content build. It is the enciphered
// file "<content>/<platform>/buildpackege", lines of "name|folder".
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/routine.h"

namespace gf {

class KeywordEncryption {
public:
    // The mapped folder name, or name itself when unmapped.
    static std::string GetValue(const std::string& name);
    // Reads and deciphers the table a frame later; a missing or unreadable table only logs
    // "关键字：" with the reason, and every name keeps mapping to itself.
    static eng::Routine LoadKeywordTable();
    // Adds the pairs of a deciphered table: lines split at "\n", fields at "|"; only lines of
    // exactly two fields count, the folder trimmed of white space; the first line of a name wins.
    static void AddTable(std::string_view text);
    static void Clear();

private:
    static inline std::map<std::string, std::string, std::less<>> table_;
};

}  // namespace gf
