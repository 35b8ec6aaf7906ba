// The language chosen at start-up: the player's stored choice, else the device's locale, held
// against the language libraries the build carries.
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/global/global_data.h"
#include "framework/media/lang/lang_module.h"
#include "framework/media/lang/locale_map.h"

namespace gf {

namespace {

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

// An unset hook counts as 0, which CheckIsChinaPhone treats as a region other than 1.
int Ask(const std::function<int()>& source) {
    return source ? source() : 0;
}

}  // namespace

// GetAPPLangType must run before CheckIsChinaPhone, which reads the LangTypeStatic it sets. Being
// static, it cannot set langType_, hence the assignment here.
void LangModule::SetLocalLangLibrary(LocalELangLibrary library, ELangType defaultLang) {
    GlobalData::appDefaultLangType = defaultLang;
    GlobalData::localELangLibrary = library;
    langType_ = GetAPPLangType(library, defaultLang);
    CheckIsChinaPhone();
}

// Settles the language in order of precedence: verified project settings replace both arguments,
// then a stored choice wins over the locale. The library test applies to the locale's language,
// not to a stored choice.
ELangType LangModule::GetAPPLangType(LocalELangLibrary library, ELangType defaultLang) {
    if (AppSetting::PSetting && AppSetting::PSetting->VerifyLangValue()) {
        defaultLang = AppSetting::PSetting->DefaultLang;
        library = AppSetting::PSetting->LangLibrary;
        CLog::LangLog(
            fmt::format("使用工程配置文件里面填写的语言设置：DefaultLang=[{0}] LangLibrary=[{1}]",
                        LangName(defaultLang), LibraryName(library)));
    }
    defaultLangType = defaultLang;
    localLangLibrary = library;

    int saved = eng::player().prefs().getInt("ELangType", -1);
    CLog::LangLog(fmt::format("检查APP 是否主动设置过语言=[{0}]", TrueFalse(saved != -1)));
    ELangType result;
    if (saved != -1) {
        CLog::LangLog("APP主动设置的语言:" + std::to_string(saved));
        result = static_cast<ELangType>(saved);
    } else {
        int code = Ask(hooks().localeLanguageCode);
        CLog::LangLog("系统语言：" + std::to_string(code));
        std::optional<ELangType> candidate = LocaleCodeToLang(code);
        // For an unmapped code flag is EN's bit, but the result is defaultLang whether or not the
        // library holds EN.
        LocalELangLibrary flag = candidate ? LangBit(*candidate) : LangBit(ELangType::EN);
        if (!candidate || *candidate == defaultLang) {
            CLog::LangLog("不属于5大语言，使用默认语言：" + LangName(defaultLang));
            result = defaultLang;
        } else {
            result = *candidate;
        }
        auto flagBits = static_cast<std::int32_t>(flag);
        if ((static_cast<std::int32_t>(library) & flagBits) != flagBits) {
            eng::log::info(fmt::format("本地未配置{0}语言库，准备回退到默认语言库--{1}",
                                       LibraryName(flag), LangName(defaultLang)));
            ELangType fallback = defaultLang;
            // Simplified Chinese prefers Traditional to the default. With library ZH_TW | EN,
            // default EN and a ZH_CN device, the bit test fails and the result is ZH_TW; with
            // library EN alone it is EN.
            if (HasLang(library, ELangType::ZH_TW) && flag == LangBit(ELangType::ZH_CN)) {
                fallback = ELangType::ZH_TW;
                eng::log::info("本地配置繁体语言库，简体手机使用繁体语言库");
            }
            CLog::LangLog(fmt::format("本地版本库没有当前语言[{0}]：回退到默认语言[{1}]",
                                      LibraryName(flag), LangName(fallback)));
            result = fallback;
        }
    }
    // The outcome is not written to the preferences, so the next start consults the locale again
    // unless SetLangType has stored a choice.
    LangTypeStatic = result;
    CLog::LangLog("APP语言环境为:" + LangName(result));
    return result;
}

// The flag starts true and is only cleared here, so once false it stays false through later calls.
// It survives when the region is 1 and the current language is ZH_CN.
bool LangModule::CheckIsChinaPhone() {
    int region = Ask(hooks().systemRegion);
    eng::log::info(std::string("是否为简体地区：") + TrueFalse(region == 1));
    eng::log::info(std::string("是否为简体语言：") + TrueFalse(LangTypeStatic == ELangType::ZH_CN));
    if (region != 1 || LangTypeStatic != ELangType::ZH_CN) IsChinaPhone = false;
    return IsChinaPhone;
}

}  // namespace gf
