/*
 * Looks up each fixed text in the language module when it is asked for, keeping no copy here, so
 * callers should ask again after a language change.
 */
#include "game/play/lang_config_helper.h"

#include "framework/kernel/core/game_frame_entry.h"
#include "framework/media/lang/lang_module.h"

namespace game {

gf::LangModule& LangConfigHelper::LangModule_P() const {
    return gf::GameFrameEntry::GetModule<gf::LangModule>();
}

// Written out by hand: a key added to LangKeys must be added here too, or the content check will
// not cover it.
std::vector<std::string> LangConfigHelper::Keys() {
    return {LangKeys::guide_1007,
            LangKeys::Tip_NoBox,
            LangKeys::BoxUnlock_Tip,
            LangKeys::Tip_NoCard,
            LangKeys::Tip_NoMargent,
            LangKeys::mainLevelPlayUI_T,
            LangKeys::orignalStartUI_NoAreaTip,
            LangKeys::finishOrderUI_burger,
            LangKeys::finishOrderUI_pizza,
            LangKeys::illustrateUI_all,
            LangKeys::illustrateUI_downTipPizza,
            LangKeys::illustrateUI_downTipCharacter};
}

std::string LangConfigHelper::Text(const std::string& key) const {
    return LangModule_P().Get(key);
}

}  // namespace game
