/*
 * Keeps the game's tables in one shared object, fills them through ConfigRead and then derives the
 * lookups from the filled maps. When tables come from the bundle, it must be set before the first
 * Initialize, which marks itself done even if tables were missing; Reset makes another read
 * possible.
 */
#include "framework/kernel/config/config_mgr.h"

#include "framework/kernel/config/config_read.h"

namespace gf {

ConfigMgr& ConfigMgr::Instance() {
    static ConfigMgr instance;
    return instance;
}

void ConfigMgr::SetConfigABRes(std::shared_ptr<eng::Bundle> res) {
    ConfigRead::configRes = std::move(res);
}

void ConfigMgr::Initialize() {
    // Stands before the early return so that a repeated call selects the object form again after a
    // shutdown has cleared it.
    ConfigRead::IsUserJsonUtility = true;
    if (IsInitialize) return;
    ConfigRead::readConfigByEngineJson<BrandsConfig>(dicBrands);
    ConfigRead::readConfigByEngineJson<AreaConfig>(dicArea);
    ConfigRead::readConfigByEngineJson<GuideConfig>(dicGuide);
    ConfigRead::readConfigByEngineJson<RefreshTimeRuleConfig>(dicRefreshTimeRule);
    ConfigRead::readConfigByEngineJson<RankCountryConfig>(dicRankCountry);
    ConfigRead::readConfigByEngineJson<TitleConfigConfig>(dicTitleConfig);
    ConfigRead::readConfigByEngineJson<OrdersConfig>(dicOrders);
    ConfigRead::readConfigByEngineJson<MilkTeaConfig>(dicMilkTea);
    ConfigRead::readConfigByEngineJson<FormulationConfig>(dicFormulation);
    settingConfig = ConfigRead::readConfigVByEngineJson<SettingConfig>();
    // Both lookups are built from dicMilkTea and dicTitleConfig, so they come after those reads.
    BuildMilkTeaStarValue();
    BuildTitleDic();
    IsInitialize = true;
}

void ConfigMgr::BuildMilkTeaStarValue() {
    milkTeaStarValue.clear();
    // Rows 1001, 1002 and 1003 with startRank 2, 1 and 2 give 1 -> [1002] and 2 -> [1001, 1003].
    for (const auto& [id, tea] : dicMilkTea) milkTeaStarValue[tea.startRank].push_back(id);
}

void ConfigMgr::BuildTitleDic() {
    titleDic.clear();
    // A repeated sequence keeps its first title, so a broken table still lets the game start.
    for (const auto& [id, title] : dicTitleConfig)
        if (!titleDic.emplace(title.sequence, id).second)
            ConfigRead::LogDuplicate(ConfigRead::TableName<TitleConfigConfig>(),
                                     std::to_string(title.sequence));
}

// Assigning a new object also clears IsInitialize, so the next Initialize reads again. The bundle
// is held by ConfigRead and stays set.
void ConfigMgr::Reset() {
    *this = ConfigMgr();
}

}  // namespace gf
