#include "game/play/lang_config_helper.h"

#include "framework/kernel/core/game_frame_entry.h"
#include "framework/media/lang/lang_module.h"

namespace game {

gf::LangModule& LangConfigHelper::LangModule_P() const {
    return gf::GameFrameEntry::GetModule<gf::LangModule>();
}

std::string LangConfigHelper::Text(const std::string& key) const {
    return LangModule_P().Get(key);
}

}  // namespace game
