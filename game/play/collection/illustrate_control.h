// IllustrateControl: the collection of milk teas and brands and the player's titles. It hears
// of every served order, collects what is new, raises the title the player may claim, draws a
// brand for a completed level and opens the order-complete popup.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/kernel/config/game_configs.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/datamgr/control_base.h"
#include "game/play/collection/illustrate_data.h"

namespace game {

class IllustrateManager;

class IllustrateControl : public gf::ControlBase<IllustrateControl> {
public:
    // Collected milk teas of one star, in collection order.
    using StarEntries = std::vector<std::pair<int, gf::MilkTeaConfig>>;

    void OnInit() override;
    void Updata(float, float) override {}
    void OnDispose() override;

    int curGetMilkNum() const { return int(Data().hasUnLockMilkTea.size()); }
    int curCanGetTitleSequence() const { return Data().canGetTitleSequence; }
    int curGetTitleSequence() const { return Data().curGetTitleSequence; }
    std::vector<int>& curOrderId() const { return Data().curOrderId; }

    // The milk tea of the last served order, or none.
    const std::optional<gf::MilkTeaConfig>& curConfig() const { return curConfig_; }
    bool isLatestOrder() const { return isLatestOrder_; }
    // The brand collected with the last completed level, or none.
    const std::optional<gf::BrandsConfig>& curBrandsConfig() const { return curBrandsConfig_; }

    void GetTitle();
    std::optional<gf::TitleConfigConfig> GetTitleConfig(int sequence) const;
    // The collected milk teas of that star, or none when the star has no entry.
    const StarEntries* getStarRankToDic(int star) const;
    const std::vector<int>& getHasLockBrands() const { return Data().hasUnLockBrands; }
    // The language texts of the milk tea's name and introduction; -1 is the last served one.
    std::string getName(int id) const;
    std::string getIntroduce(int id) const;
    void GM_UnlockAll();

    void OnComOneOrder(int milkTeaId, bool levelComplete);

    std::map<int, StarEntries> starRankMillkTea;
    std::vector<int> lockedBrandIds;

    // The record in play: the data manager's, or this control's own before the managers exist.
    IllustrateData& Data() const;

private:
    void CreateStarEntries();
    void Collect(const gf::MilkTeaConfig& tea);
    void RemoveCollectedBrands();
    const gf::MilkTeaConfig* Tea(int id) const;

    std::optional<gf::MilkTeaConfig> curConfig_;
    std::optional<gf::BrandsConfig> curBrandsConfig_;
    bool isLatestOrder_ = false;
    gf::MsgDispatcher::EventHandler onComOneOrder_;
    mutable IllustrateData fallback_;
};

}  // namespace game
