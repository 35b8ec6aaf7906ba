// The language table against everything that names a key: every row fills each carried
// language (the project setting's library) with the same "{n}" placeholders as its English
// text, and every key that templates, scenes or the code ask for has a row. Runs on the
// game's content only (the language table is there).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/packer/plan.h"
#include "tools/packer/table_check.h"

namespace packer {

// "{0} of {1}" -> {"{0}", "{1}"}; "{{" and other braces are not placeholders.
std::set<std::string> Placeholders(const std::string& text);

void checkLanguages(const Plan& plan, const fs::path& contentDir,
                    const std::vector<std::string>& codeKeys, TableReport& report);

// A text the code formats with this many arguments.
struct CodeTextFormat {
    std::string key;
    int args = 0;
};

// Each such row holds exactly the placeholders {0}..{args-1} in every carried language, and
// no other brace (the formatter would refuse the text).
void checkTextFormats(const Plan& plan, const fs::path& contentDir,
                      const std::vector<CodeTextFormat>& formats, TableReport& report);

}  // namespace packer
