/*
 * Loads the language defaults in two steps: Parse copies raw numbers out of the JSON without
 * checking ranges, then VerifyLangValue checks them and fills the enum fields.
 */
#include "framework/kernel/core/project_setting.h"

#include <nlohmann/json.hpp>

#include "framework/data/clog.h"

namespace gf {

bool ProjectSetting::VerifyLangValue() {
    if (defaultLang < 0 || defaultLang > 14) {
        CLog::Error("DefaultLang格式错误" + std::to_string(defaultLang));
        return false;
    }
    // 0 is refused, so a file without "langLibrary", which Parse reads as 0, fails here, while -1
    // passes.
    if (langLibrary != -1 && (langLibrary < 1 || langLibrary > 32766)) {
        CLog::Error("LangLibrary格式错误" + std::to_string(langLibrary));
        return false;
    }
    DefaultLang = static_cast<ELangType>(defaultLang);
    LangLibrary = static_cast<LocalELangLibrary>(langLibrary);
    return true;
}

std::optional<ProjectSetting> ProjectSetting::Parse(const std::string& json, std::string* error) {
    try {
        auto j = nlohmann::json::parse(json);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        ProjectSetting s;
        // A missing key gives the default, but a string in its place throws and ends as nullopt
        // below.
        s.langLibrary = j.value("langLibrary", 0);
        s.defaultLang = j.value("defaultLang", 0);
        return s;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace gf
