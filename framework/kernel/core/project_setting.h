// "ProjectSetting.json" of the read-only content folder: the language defaults of the build.
//   {"langLibrary": 1, "defaultLang": 0}
#pragma once

#include <optional>
#include <string>

#include "framework/kernel/core/lang_types.h"

namespace gf {

struct ProjectSetting {
    int langLibrary = 0;
    int defaultLang = 0;
    // Valid once VerifyLangValue answered true.
    LocalELangLibrary LangLibrary{};
    ELangType DefaultLang = ELangType::ZH_CN;

    // defaultLang 0..14 and langLibrary -1 or 1..32766; logs the bad value otherwise.
    bool VerifyLangValue();

    // nullopt and the error text when the JSON is malformed.
    static std::optional<ProjectSetting> Parse(const std::string& json, std::string* error);
};

}  // namespace gf
