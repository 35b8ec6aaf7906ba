// The language keys the game's windows format or show by name (beside the fixed texts of
// LangConfigHelper); the content validator checks each has a row.
#pragma once

#include <string>
#include <vector>

namespace game::MainMenu {

// Each constant's text is the same as its name, so a name seen in code can be searched for
// directly among the language rows. The text is what the lookup uses: the unusual spellings, such
// as orignalStartUI and privince, belong to the keys, and changing one here means changing its row
// as well. Text and Format return the key itself when there is no language module, so these
// strings can then appear on screen.
struct WindowTextKeys {
    static constexpr const char* finishOrderUI_getTwoText = "finishOrderUI_getTwoText";
    static constexpr const char* finishOrderUI_getOneText = "finishOrderUI_getOneText";
    static constexpr const char* orignalStartUI_ReportText = "orignalStartUI_ReportText";
    static constexpr const char* orignalStartUI_rankText = "orignalStartUI_rankText";
    static constexpr const char* orignalStartUI_privinceDescriptText =
        "orignalStartUI_privinceDescriptText";
    static constexpr const char* orignalStartUI_whereIamText = "orignalStartUI_whereIamText";
    static constexpr const char* orignalStartUI_backToTop = "orignalStartUI_backToTop";
    static constexpr const char* finishTodayOrderUI_todayText = "finishTodayOrderUI_todayText";
    static constexpr const char* finishTodayOrderUI_rankText = "finishTodayOrderUI_rankText";
    static constexpr const char* illustrateUI_donGet = "illustrateUI_donGet";
    static constexpr const char* mainLevelPlayUI_Timer = "mainLevelPlayUI_Timer";
    static constexpr const char* clearRemindUI_logoText = "clearRemindUI_logoText";
    static constexpr const char* failRemindUI_logoText = "failRemindUI_logoText";
    static constexpr const char* foodRemindUI_addFoodText = "foodRemindUI_addFoodText";

    // Kept by hand beside the constants: a key added above but not here is missing from the
    // result. Each call builds a new vector.
    static std::vector<std::string> All() {
        return {finishOrderUI_getTwoText,
                finishOrderUI_getOneText,
                orignalStartUI_ReportText,
                orignalStartUI_rankText,
                orignalStartUI_privinceDescriptText,
                orignalStartUI_whereIamText,
                orignalStartUI_backToTop,
                finishTodayOrderUI_todayText,
                finishTodayOrderUI_rankText,
                illustrateUI_donGet,
                mainLevelPlayUI_Timer,
                clearRemindUI_logoText,
                failRemindUI_logoText,
                foodRemindUI_addFoodText};
    }
};

}  // namespace game::MainMenu
