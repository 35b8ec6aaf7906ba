/*
 * Loads the ranking record and, while it holds no area, fills the area in from the device's
 * country code. The code arrives through a callback, so the area may stay 0 for a while or for
 * good.
 */
#include "game/play/ranking/rank_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "sdk/core/app_info_manager.h"

namespace game {

namespace {
std::string Lower(std::string s) {
    // tolower needs a value in the unsigned char range, hence the lambda's parameter type.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

// Both sides are lowered before comparing, so "TW" becomes "cn" and matches a row written "CN".
// The first matching row wins.
int AreaOfCountry(const std::string& code) {
    std::string c = Lower(code);
    if (c == "tw" || c == "hk" || c == "mo") c = "cn";
    for (const auto& [id, row] : gf::ConfigMgr::Instance().dicRankCountry)
        if (Lower(row.countryCode) == c) return id;
    return 0;
}

void RankManager::UpdateDataCallBack(const std::string& json) {
    data = RankData::FromJson(json);
    if (data.playerSelectAreaID > 0) return;
    gf::CLog::Log("开始获取玩家地区代码：GetOnlineOsCountryCode_Override");
    if (auto* info = sdk::AppInfoManager::Instance())
        info->GetOnlineOsCountryCode_Override([](const std::string& code) {
            // The answer comes later: the manager may be gone by then.
            if (auto* m = gf::DataManagerPool::Instance().GetModel<RankManager>())
                m->AfterGetPlayerCountry(code);
        });
}

void RankManager::AfterGetPlayerCountry(const std::string& code) {
    gf::CLog::Log("获取玩家地区代码：AfterGetPlayerCountry:", code);
    if (code.empty()) return;
    int area = AreaOfCountry(code);
    // The area stays 0, so the next load of the record asks again.
    if (area == 0) return;
    data.playerSelectAreaID = area;
    gf::CLog::Log(fmt::format("获取玩家国家id:{0}", area));
}

}  // namespace game
