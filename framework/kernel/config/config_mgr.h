// ConfigMgr: the game's tables, read once from the loaded configuration bundle, and the two
// lookups derived from them (milk teas per star, title id per sequence).
//
//   gf::ConfigMgr::Instance().SetConfigABRes(bundle);
//   gf::ConfigMgr::Instance().Initialize();          // a second call changes nothing
//   const auto* tea = gf::ConfigMgr::Instance().dicMilkTea.Find(1001);
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/bundle.h"
#include "framework/kernel/config/config_dict.h"
#include "framework/kernel/config/game_configs.h"

namespace gf {

class ConfigMgr {
public:
    static ConfigMgr& Instance();

    void SetConfigABRes(std::shared_ptr<eng::Bundle> res);
    void Initialize();
    // Forgets every table, as at a fresh start of the program.
    void Reset();

    bool IsInitialize = false;
    ConfigDict<int, BrandsConfig> dicBrands;
    ConfigDict<int, AreaConfig> dicArea;
    ConfigDict<int, GuideConfig> dicGuide;
    ConfigDict<int, RefreshTimeRuleConfig> dicRefreshTimeRule;
    ConfigDict<int, RankCountryConfig> dicRankCountry;
    ConfigDict<int, TitleConfigConfig> dicTitleConfig;
    ConfigDict<int, OrdersConfig> dicOrders;
    ConfigDict<int, MilkTeaConfig> dicMilkTea;
    ConfigDict<int, FormulationConfig> dicFormulation;
    std::optional<SettingConfig> settingConfig;
    // star -> milk-tea ids, in table order
    std::map<int, std::vector<int>> milkTeaStarValue;
    // title sequence -> title id
    std::map<int, int> titleDic;

private:
    void BuildMilkTeaStarValue();
    void BuildTitleDic();
};

}  // namespace gf
