/*
 * Gathers the text keys used by code in two forms: a plain list, joined from the framework's keys
 * and the windows' keys, and a list of format texts with their argument counts.
 */
#include "framework/ui/widgets/lang_components.h"
#include "game/registry/register_all.h"
#include "game/windows/window_text_keys.h"

namespace game {

std::vector<std::string> CodeTextKeys() {
    std::vector<std::string> keys = gf::LangConfigHelper::Keys();
    for (auto& key : MainMenu::WindowTextKeys::All()) keys.push_back(key);
    return keys;
}

std::vector<std::pair<std::string, int>> CodeTextFormats() {
    using K = MainMenu::WindowTextKeys;
    // A count of 2 stands for {0} and {1}, and has to change together with the code that fills the
    // text. The first two keys are literals, so renaming one means editing it here too.
    return {{"BoxUnlock_Tip", 1},
            {"mainLevelPlayUI_T", 2},
            {K::finishOrderUI_getTwoText, 1},
            {K::finishOrderUI_getOneText, 1},
            {K::orignalStartUI_ReportText, 2},
            {K::orignalStartUI_rankText, 1},
            {K::orignalStartUI_privinceDescriptText, 1},
            {K::finishTodayOrderUI_todayText, 2},
            {K::finishTodayOrderUI_rankText, 1},
            {K::illustrateUI_donGet, 2},
            {K::mainLevelPlayUI_Timer, 1},
            {K::clearRemindUI_logoText, 1},
            {K::failRemindUI_logoText, 1},
            {K::foodRemindUI_addFoodText, 1}};
}

}  // namespace game
