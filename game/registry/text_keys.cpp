#include "game/play/lang_config_helper.h"
#include "game/registry/register_all.h"

namespace game {

std::vector<std::string> CodeTextKeys() {
    return LangConfigHelper::Keys();
}

}  // namespace game
