/*
 * Parses a decimal with strtof and refuses leftover characters: "1.5" gives 1.5, "1.5s" gives 0.
 */
#include "game/play/board/config_values.h"

#include <cstdlib>

namespace game::config {

float DecimalOrZero(const std::string& text) {
    if (text.empty()) return 0;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size() ? v : 0.0f;
}

}  // namespace game::config
