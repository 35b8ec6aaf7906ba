// Settings the board reads, with the values that apply before the tables are read.
#pragma once

#include <string>
#include <vector>

#include "framework/kernel/config/config_mgr.h"

namespace game::config {

inline const gf::SettingConfig* Settings() {
    const auto& s = gf::ConfigMgr::Instance().settingConfig;
    return s ? &*s : nullptr;
}
inline int GuideRemindCardLevel() {
    return Settings() ? Settings()->guideRemindCardLevel : 0;
}
inline int NoAnyOperatCD() {
    return Settings() ? Settings()->noAnyOperatCD : 0;
}
inline int ClearUIFWTimer() {
    return Settings() ? Settings()->clearUIFWTimer : 0;
}
// A decimal text, or 0 when it does not parse.
float DecimalOrZero(const std::string& text);

}  // namespace game::config
