/*
 * Answers whether a badge shows and pushes changed answers to the badges on screen. OnStart builds
 * one trigger per type from the static table, badges enter the per-type lists through Register,
 * and NotifyAll walks one list and asks the triggers again. A type without a trigger counts as
 * hidden.
 */
#include "framework/kernel/reddot/red_dot_module.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/reddot/red_dot_item_base.h"

namespace gf {

std::vector<RedDotTriggerEntry>& RedDotTriggerTable::Entries() {
    // Built on first use, because the registration macro adds entries from static initialisers
    // whose order across source files is not fixed.
    static std::vector<RedDotTriggerEntry> entries;
    return entries;
}

void RedDotModule::Init(const Args&) {
    triggers_.clear();
    items_.clear();
    IsInit = true;
    eng::log::info("初始化RedDotModule完成");
    if (InitCallBack) InitCallBack();
}

void RedDotModule::OnStart() {
    for (const auto& entry : RedDotTriggerTable::Entries()) {
        eng::log::info(entry.FullName);
        if (entry.Attribute.GameName != AppSetting::MineGameName()) continue;
        auto trigger = entry.Create();
        const int type = entry.Attribute.RedDotType;
        if (triggers_.count(type))
            CLog::Warning(
                fmt::format("RedDotModule---注册红点触发器时，检测到有红点类型【{0}"
                            "】有重复的触发器，程序将使用最新的触发器",
                            type));
        // The last entry wins: if two classes of this game name type 3, the one entered later
        // replaces the earlier one.
        triggers_[type] = std::move(trigger);
    }
}

void RedDotModule::Register(int redDotType, RedDotItemBase* item) {
    items_[redDotType].push_back(eng::Ref<RedDotItemBase>(item));
}

void RedDotModule::Register(const std::vector<int>* redDotTypes, RedDotItemBase* item) {
    if (!redDotTypes) return;
    for (int type : *redDotTypes) Register(type, item);
}

void RedDotModule::Unregister(RedDotItemBase* item) {
    // From every list: a badge of several types must not stay behind in the others.
    for (auto& [type, list] : items_)
        std::erase_if(
            list, [item](const eng::Ref<RedDotItemBase>& r) { return r.rawUnchecked() == item; });
}

bool RedDotModule::IsShow(int redDotType, const RedDotArgsBase* args) const {
    auto it = triggers_.find(redDotType);
    return it != triggers_.end() && it->second->ShowRedDot(args);
}

bool RedDotModule::IsShow(const std::vector<int>* redDotTypes, const RedDotArgsBase* args) const {
    if (!redDotTypes) return false;
    // Stops at the first trigger that says yes, so later ones may not be asked; an empty list
    // gives false.
    return std::any_of(redDotTypes->begin(), redDotTypes->end(),
                       [&](int type) { return IsShow(type, args); });
}

void RedDotModule::NotifyAll(int redDotType, const RedDotArgsBase* args) {
    auto it = items_.find(redDotType);
    if (it == items_.end()) return;
    // By index, the length read again at every step: a refresh may add or remove badges.
    for (std::size_t i = 0; i < it->second.size(); ++i) {
        RedDotItemBase* item = it->second[i].get();
        if (!item) continue;
        // Asks about all the badge's types, not just the notified one. A badge of types 3 and 5,
        // notified for 3, stays visible while trigger 5 still says yes. The same args reach each
        // trigger asked, so a trigger may receive arguments meant for another type.
        const bool show = IsShow(&item->RedDotTypes(), args);
        if (show != item->LastShown()) item->Apply(show);
    }
}

// Counts stored handles, including those whose badge is gone but was not unregistered.
std::size_t RedDotModule::ItemCount(int redDotType) const {
    auto it = items_.find(redDotType);
    return it == items_.end() ? 0 : it->second.size();
}

const RedDotTriggerBase* RedDotModule::Trigger(int redDotType) const {
    auto it = triggers_.find(redDotType);
    return it == triggers_.end() ? nullptr : it->second.get();
}

}  // namespace gf
