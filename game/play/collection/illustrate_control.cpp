/*
 * Keeps the collection of teas, brands and titles and moves it on with each ComOneOrder message.
 * The lasting state sits in the IllustrateData of the data manager; the star buckets and the list
 * of locked brands are derived from it and the config tables in OnInit, so both must be loaded by
 * then. A finished order may add its tea, open a title and, at the end of a level, draw a brand,
 * before the finish window opens.
 */
#include "game/play/collection/illustrate_control.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/kernel/global/random_helper.h"
#include "game/play/collection/illustrate_manager.h"
#include "game/play/shared/window_opener.h"

namespace game {

// Finds the manager by type on each call. With none in the pool callers get fallback_, so they
// need no null check, but what they write there does not reach a manager's record.
IllustrateData& IllustrateControl::Data() const {
    for (const auto& m : gf::DataManagerPool::Instance().Models())
        if (auto* mgr = dynamic_cast<IllustrateManager*>(m.get())) return mgr->data;
    return fallback_;
}

// Makes one empty bucket per star value, so three values give ranks 1, 2 and 3. It has to run
// before teas are filed: OnInit and OnComOneOrder pass over a tea whose rank has no bucket.
void IllustrateControl::CreateStarEntries() {
    starRankMillkTea.clear();
    int stars = int(gf::ConfigMgr::Instance().milkTeaStarValue.size());
    for (int s = 1; s <= stars; ++s) starRankMillkTea[s];
}

void IllustrateControl::OnInit() {
    curConfig_.reset();
    curBrandsConfig_.reset();
    isLatestOrder_ = false;
    CreateStarEntries();
    IllustrateData& d = Data();
    // Sorts the saved list itself, so the buckets fill in id order; teas collected later are
    // appended in the order they come.
    std::sort(d.hasUnLockMilkTea.begin(), d.hasUnLockMilkTea.end());
    for (int id : d.hasUnLockMilkTea)
        if (const gf::MilkTeaConfig* tea = Tea(id))
            if (auto it = starRankMillkTea.find(tea->startRank); it != starRankMillkTea.end())
                it->second.emplace_back(id, *tea);
    // Argument 0 is the tea id and 1 tells whether the level is complete; missing ones count as 0
    // and false. The handler is kept in a member because OnDispose needs it for the removal.
    onComOneOrder_ = [this](const gf::Args& args) {
        OnComOneOrder(args.Get<int>(0).value_or(0), args.Get<bool>(1).value_or(false));
    };
    gf::MsgDispatcher::AddEventListener("ComOneOrder", onComOneOrder_);
    // Starts from all brands in the table and then takes out the collected ones.
    lockedBrandIds.clear();
    for (const auto& [id, row] : gf::ConfigMgr::Instance().dicBrands) lockedBrandIds.push_back(id);
    RemoveCollectedBrands();
}

void IllustrateControl::OnDispose() {
    if (onComOneOrder_) gf::MsgDispatcher::RemoveEventListener("ComOneOrder", onComOneOrder_);
    onComOneOrder_ = {};
    starRankMillkTea.clear();
    lockedBrandIds.clear();
    curConfig_.reset();
    curBrandsConfig_.reset();
}

const gf::MilkTeaConfig* IllustrateControl::Tea(int id) const {
    return gf::ConfigMgr::Instance().dicMilkTea.Find(id);
}

// Saved ids that are not in the locked list are passed over, so calling this again is harmless.
void IllustrateControl::RemoveCollectedBrands() {
    for (int id : Data().hasUnLockBrands)
        if (auto it = std::find(lockedBrandIds.begin(), lockedBrandIds.end(), id);
            it != lockedBrandIds.end())
            lockedBrandIds.erase(it);
}

void IllustrateControl::GetTitle() {
    // Raised before the message goes out, so that listeners read the new value.
    Data().curGetTitleSequence += 1;
    gf::MsgDispatcher::SendMessage("FreshTitle");
}

// Looks up in two steps, from the sequence to a row id and from that to the row; a miss in either
// gives none.
std::optional<gf::TitleConfigConfig> IllustrateControl::GetTitleConfig(int sequence) const {
    const auto& tables = gf::ConfigMgr::Instance();
    auto it = tables.titleDic.find(sequence);
    if (it == tables.titleDic.end()) return std::nullopt;
    if (const auto* row = tables.dicTitleConfig.Find(it->second)) return *row;
    return std::nullopt;
}

const IllustrateControl::StarEntries* IllustrateControl::getStarRankToDic(int star) const {
    auto it = starRankMillkTea.find(star);
    return it == starRankMillkTea.end() ? nullptr : &it->second;
}

std::string IllustrateControl::getName(int id) const {
    // An id of -1 stands for the tea of the last finished order; before the first one the text is
    // empty.
    const gf::MilkTeaConfig* tea = id == -1 ? (curConfig_ ? &*curConfig_ : nullptr) : Tea(id);
    return tea ? LangText(tea->name) : std::string();
}

std::string IllustrateControl::getIntroduce(int id) const {
    const gf::MilkTeaConfig* tea = id == -1 ? (curConfig_ ? &*curConfig_ : nullptr) : Tea(id);
    return tea ? LangText(tea->introContent) : std::string();
}

// Adds the tea to the saved list and its star bucket together so that the two agree. It does not
// look for duplicates; callers must do that.
void IllustrateControl::Collect(const gf::MilkTeaConfig& tea) {
    Data().hasUnLockMilkTea.push_back(tea.id);
    starRankMillkTea[tea.startRank].emplace_back(tea.id, tea);
}

void IllustrateControl::OnComOneOrder(int milkTeaId, bool levelComplete) {
    isLatestOrder_ = levelComplete;
    const gf::MilkTeaConfig* tea = Tea(milkTeaId);
    if (!tea) {
        gf::CLog::Log(fmt::format("{0}表示的Id不存在", milkTeaId));
        return;
    }
    IllustrateData& d = Data();
    // Holds at most eight orders: the ninth empties the list and becomes its first entry.
    if (d.curOrderId.size() > 7) d.curOrderId.clear();
    d.curOrderId.push_back(milkTeaId);
    curConfig_ = *tea;
    auto star = starRankMillkTea.find(tea->startRank);
    bool collected = std::find(d.hasUnLockMilkTea.begin(), d.hasUnLockMilkTea.end(), milkTeaId) !=
                     d.hasUnLockMilkTea.end();
    if (star != starRankMillkTea.end() && !collected) {
        Collect(*tea);
        // Looks only at the next title, so one new tea opens at most one title even if the count
        // would satisfy several.
        auto next = GetTitleConfig(d.canGetTitleSequence + 1);
        int titles = int(gf::ConfigMgr::Instance().titleDic.size());
        if (next && curGetMilkNum() >= next->needNum && d.canGetTitleSequence < titles)
            d.canGetTitleSequence += 1;
    }
    if (levelComplete) {
        // Cleared first, so that a level finished with no brand left to draw does not keep the
        // previous brand.
        curBrandsConfig_.reset();
        // With an empty list the upper bound of the draw would be -1.
        if (!lockedBrandIds.empty()) {
            int at = gf::RandomHelper::Random(0, int(lockedBrandIds.size()) - 1);
            if (const auto* brand =
                    gf::ConfigMgr::Instance().dicBrands.Find(lockedBrandIds[std::size_t(at)])) {
                curBrandsConfig_ = *brand;
                d.hasUnLockBrands.push_back(brand->id);
                // Works from the saved list, so the new id has to be pushed before this call;
                // afterwards the brand cannot be drawn again.
                RemoveCollectedBrands();
            }
        }
    }
    // Opens for a tea collected earlier too; only an unknown id returns before this.
    OpenWindow("finishOrderUI");
}

void IllustrateControl::GM_UnlockAll() {
    IllustrateData& d = Data();
    for (int id : lockedBrandIds) d.hasUnLockBrands.push_back(id);
    lockedBrandIds.clear();
    // Emptied together with the buckets because Collect appends without a check and would
    // otherwise list the known teas twice.
    d.hasUnLockMilkTea.clear();
    d.canGetTitleSequence = int(gf::ConfigMgr::Instance().titleDic.size());
    CreateStarEntries();
    for (const auto& [id, tea] : gf::ConfigMgr::Instance().dicMilkTea) Collect(tea);
    // Only a window that is already open is closed and opened again.
    if (IsWindowOpen("IllustrateUI")) {
        CloseWindow("IllustrateUI");
        OpenWindow("IllustrateUI");
    }
}

}  // namespace game
