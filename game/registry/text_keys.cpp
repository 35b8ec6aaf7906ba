#include "game/play/lang_config_helper.h"
#include "game/registry/register_all.h"
#include "game/windows/window_text_keys.h"

namespace game {

std::vector<std::string> CodeTextKeys() {
    std::vector<std::string> keys = LangConfigHelper::Keys();
    for (auto& key : MainMenu::WindowTextKeys::All()) keys.push_back(key);
    return keys;
}

}  // namespace game
